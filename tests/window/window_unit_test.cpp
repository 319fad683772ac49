// The window unit's registers in isolation: the key queue and its limit, the break check,
// the window style of the style setting, packed colours, and the events of "DIALOG"
// windows.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "ui/graphics/packed_color.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui {
namespace {

namespace user = platform::user;

class WindowUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    event_registers() = EventRegisters{};
    main_window_state() = MainWindow{};
  }
};

TEST_F(WindowUnit, TheKeyQueueKeepsTheFirst64Characters) {
  for (int i = 0; i < 70; ++i) store_character(static_cast<uint8_t>('A' + i % 26));
  EXPECT_EQ(event_registers().key_count, 64);
  // The character register still follows every character.
  EXPECT_EQ(event_registers().character, 'A' + 69 % 26);
  uint8_t ch = 0;
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(take_key(ch));
    EXPECT_EQ(ch, 'A' + i % 26);
  }
  EXPECT_FALSE(take_key(ch));
}

TEST_F(WindowUnit, TheCharacterZeroIsStoredAsOne) {
  store_character(0);
  EXPECT_EQ(event_registers().character, 1);
  EXPECT_EQ(event_registers().key_queue[0], 1);
}

TEST_F(WindowUnit, CtrlCHaltsOnlyWhileTheBreakCheckIsOn) {
  try {
    store_character(3);
    FAIL() << "no halt";
  } catch (const core::HaltSignal& h) {
    EXPECT_EQ(h.code, 255);
  }
  main_window_state().break_check = false;
  store_character(3);
  EXPECT_EQ(event_registers().character, 3);
}

TEST_F(WindowUnit, TheStyleSettingGivesTheFrameOfTheWindow) {
  struct Case {
    uint16_t setting;
    uint32_t style;
  };
  const Case cases[] = {
      {15, 0x000F0000},  // maximise and minimise box, sizing border, system menu
      {1, 0x00010000},   {2, 0x00020000}, {4, 0x00040000}, {8, 0x00080000},
      {64, 0x80000000},  // pop-up
      {16 | 32 | 128 | 256, 0},  // these bits are not frame elements
  };
  for (const auto& c : cases) EXPECT_EQ(window_style_of(c.setting), c.style) << c.setting;
}

TEST_F(WindowUnit, PackedColoursExpandEachFiveBitPart) {
  using platform::gdi::rgb;
  struct Case {
    int16_t packed;
    platform::gdi::ColorRef color;
  };
  const Case cases[] = {
      {0, rgb(0, 0, 0)},         {31, rgb(255, 0, 0)},   {992, rgb(0, 255, 0)}, {31744, rgb(0, 0, 255)},
      {32767, rgb(255, 255, 255)}, {1 + 64 + 3072, rgb(15, 23, 31)},
      {-1, rgb(0, 0, 0)},  // no colour: its parts are negative
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packed_color(c.packed), c.color) << c.packed;
    if (c.packed >= 0) {
      EXPECT_EQ(pack_color(c.color), c.packed) << c.packed;
    }
  }
}

TEST_F(WindowUnit, ControlEventsInDialogWindowsBecomeCharacters) {
  user::init(640, 480);
  register_dialog_window_class();
  user::CreateParams p;
  p.class_name = kDialogWindowClass;
  p.style = user::ws::Popup | user::ws::Caption | user::ws::Visible;
  p.width = 200;
  p.height = 100;
  Handle dlg = user::create_window(p);
  user::CreateParams b;
  b.class_name = "BUTTON";
  b.text = "OK";
  b.style = user::ws::Child | user::ws::Visible | user::ws::TabStop;
  b.x = b.y = 10;
  b.width = 60;
  b.height = 20;
  b.parent = dlg;
  b.id = 1000;
  Handle button = user::create_window(b);
  ASSERT_TRUE(button);
  struct Case {
    uint16_t wparam;
    intptr_t lparam;
    uint8_t character;
  };
  const Case cases[] = {
      {1000, platform::make_long(button, 0), 255},  // a control was clicked
      {1, 0, 13},                                   // Enter
      {2, 0, 2},                                    // Escape
      {1000, platform::make_long(button, 1), 1},    // a selection changed
  };
  for (const auto& c : cases) {
    event_registers().character = 0;
    user::send_message(dlg, user::msg::Command, c.wparam, c.lparam);
    EXPECT_EQ(event_registers().character, c.character) << c.wparam;
    EXPECT_EQ(main_window_state().dialog, dlg);
  }
  // A click gives the control the focus and makes it the focus handle.
  user::send_message(dlg, user::msg::Command, 1000, platform::make_long(button, 0));
  EXPECT_EQ(user::get_focus(), button);
  EXPECT_EQ(event_registers().focus, button);
  user::shutdown();
}

}  // namespace
}  // namespace zintar::ui
