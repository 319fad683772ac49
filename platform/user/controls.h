// The control classes of the window system and their messages, numbered as the window
// system numbers them. Each class is a window procedure in a file of its own.
#pragma once

#include <cstdint>

namespace zintar::platform::user {

// Button styles (the low bits of the window style).
namespace bs {
enum : uint32_t {
  PushButton = 0x0,
  DefPushButton = 0x1,
  CheckBox = 0x2,
  AutoCheckBox = 0x3,
  RadioButton = 0x4,
  ThreeState = 0x5,
  AutoThreeState = 0x6,
  GroupBox = 0x7,
  UserButton = 0x8,
  AutoRadioButton = 0x9,
  OwnerDraw = 0xB,
  LeftText = 0x20,
};
}  // namespace bs

// Button messages and notifications.
namespace bm {
enum : uint16_t { GetCheck = 0x0400, SetCheck = 0x0401, GetState = 0x0402, SetState = 0x0403, SetStyle = 0x0404 };
}  // namespace bm
namespace bn {
enum : uint16_t { Clicked = 0, Paint = 1, Hilite = 2, Unhilite = 3, Disable = 4, DoubleClicked = 5 };
}  // namespace bn

// Scroll-bar control styles and messages (the long parameter of the range message holds
// the minimum in its low word and the maximum in its high word; the range query answers
// both the same way).
namespace sbs {
enum : uint32_t { Horz = 0x0, Vert = 0x1 };
}  // namespace sbs
namespace sbm {
enum : uint16_t { SetPos = 0x0400, GetPos = 0x0401, SetRange = 0x0402, GetRange = 0x0403, EnableArrows = 0x0404 };
}  // namespace sbm

// Dialog messages.
namespace dm {
enum : uint16_t { GetDefId = 0x0400, SetDefId = 0x0401 };
}  // namespace dm
constexpr uint16_t kDcHasDefId = 0x534B;

void register_button_class();
void register_scroll_bar_class();

}  // namespace zintar::platform::user
