// The control classes of the window system and their messages, numbered as the window
// system numbers them. Each class is a window procedure in a file of its own.
#pragma once

#include <cstdint>
#include <string_view>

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

// Static styles and messages.
namespace ss {
enum : uint32_t {
  Left = 0x0, Center = 0x1, Right = 0x2, Icon = 0x3, BlackRect = 0x4, GrayRect = 0x5, WhiteRect = 0x6,
  BlackFrame = 0x7, GrayFrame = 0x8, WhiteFrame = 0x9, UserItem = 0xA, Simple = 0xB, LeftNoWordWrap = 0xC,
  NoPrefix = 0x80,
};
}  // namespace ss
namespace stm {
enum : uint16_t { SetIcon = 0x0400, GetIcon = 0x0401 };
}  // namespace stm

// Edit styles, messages and notifications. The selection messages pack the start in the
// low word and the end in the high word of the long parameter and of the answer.
namespace es {
enum : uint32_t {
  Left = 0x0, Center = 0x1, Right = 0x2, MultiLine = 0x4, UpperCase = 0x8, LowerCase = 0x10, Password = 0x20,
  AutoVScroll = 0x40, AutoHScroll = 0x80, NoHideSel = 0x100, OemConvert = 0x400, ReadOnly = 0x800,
  WantReturn = 0x1000,
};
}  // namespace es
namespace em {
enum : uint16_t {
  GetSel = 0x0400, SetSel = 0x0401, GetRect = 0x0402, SetRect = 0x0403, SetRectNp = 0x0404, Scroll = 0x0405,
  LineScroll = 0x0406, GetModify = 0x0408, SetModify = 0x0409, GetLineCount = 0x040A, LineIndex = 0x040B,
  SetHandle = 0x040C, GetHandle = 0x040D, GetThumb = 0x040E, LineLength = 0x0411, ReplaceSel = 0x0412,
  SetFont = 0x0413, GetLine = 0x0414, LimitText = 0x0415, CanUndo = 0x0416, Undo = 0x0417, FmtLines = 0x0418,
  LineFromChar = 0x0419, SetWordBreak = 0x041A, SetTabStops = 0x041B, SetPasswordChar = 0x041C,
  EmptyUndoBuffer = 0x041D, GetFirstVisibleLine = 0x041E, SetReadOnly = 0x041F, SetWordBreakProc = 0x0420,
  GetWordBreakProc = 0x0421, GetPasswordChar = 0x0422,
};
}  // namespace em
namespace en {
enum : uint16_t {
  SetFocus = 0x0100, KillFocus = 0x0200, Change = 0x0300, Update = 0x0400, ErrSpace = 0x0500, MaxText = 0x0501,
  HScroll = 0x0601, VScroll = 0x0602,
};
}  // namespace en

// List-box styles, messages and notifications.
namespace lbs {
enum : uint32_t {
  Notify = 0x1, Sort = 0x2, NoRedraw = 0x4, MultipleSel = 0x8, OwnerDrawFixed = 0x10, OwnerDrawVariable = 0x20,
  HasStrings = 0x40, UseTabStops = 0x80, NoIntegralHeight = 0x100, MultiColumn = 0x200,
  WantKeyboardInput = 0x400, ExtendedSel = 0x800, DisableNoScroll = 0x1000,
};
}  // namespace lbs
namespace lb {
enum : uint16_t {
  AddString = 0x0401, InsertString = 0x0402, DeleteString = 0x0403, ResetContent = 0x0405, SetSel = 0x0406,
  SetCurSel = 0x0407, GetSel = 0x0408, GetCurSel = 0x0409, GetText = 0x040A, GetTextLen = 0x040B,
  GetCount = 0x040C, SelectString = 0x040D, Dir = 0x040E, GetTopIndex = 0x040F, FindString = 0x0410,
  GetSelCount = 0x0411, GetSelItems = 0x0412, SetTabStops = 0x0413, GetHorizontalExtent = 0x0414,
  SetHorizontalExtent = 0x0415, SetColumnWidth = 0x0416, SetTopIndex = 0x0418, GetItemRect = 0x0419,
  GetItemData = 0x041A, SetItemData = 0x041B, SelItemRange = 0x041C, SetCaretIndex = 0x041F,
  GetCaretIndex = 0x0420, SetItemHeight = 0x0421, GetItemHeight = 0x0422, FindStringExact = 0x0423,
};
}  // namespace lb
namespace lbn {
enum : uint16_t { ErrSpace = 0xFFFE, SelChange = 1, DblClk = 2, SelCancel = 3, SetFocus = 4, KillFocus = 5 };
}  // namespace lbn
constexpr int32_t kLbErr = -1;
constexpr int32_t kLbErrSpace = -2;

// Combo-box styles, messages and notifications.
namespace cbs {
enum : uint32_t {
  Simple = 0x1, DropDown = 0x2, DropDownList = 0x3, OwnerDrawFixed = 0x10, OwnerDrawVariable = 0x20,
  AutoHScroll = 0x40, OemConvert = 0x80, Sort = 0x100, HasStrings = 0x200, NoIntegralHeight = 0x400,
};
}  // namespace cbs
namespace cb {
enum : uint16_t {
  GetEditSel = 0x0400, LimitText = 0x0401, SetEditSel = 0x0402, AddString = 0x0403, DeleteString = 0x0404,
  Dir = 0x0405, GetCount = 0x0406, GetCurSel = 0x0407, GetLbText = 0x0408, GetLbTextLen = 0x0409,
  InsertString = 0x040A, ResetContent = 0x040B, FindString = 0x040C, SelectString = 0x040D, SetCurSel = 0x040E,
  ShowDropDown = 0x040F, GetItemData = 0x0410, SetItemData = 0x0411, GetDroppedControlRect = 0x0412,
  SetItemHeight = 0x0413, GetItemHeight = 0x0414, SetExtendedUi = 0x0415, GetExtendedUi = 0x0416,
  GetDroppedState = 0x0417, FindStringExact = 0x0418,
};
}  // namespace cb
namespace cbn {
enum : uint16_t {
  ErrSpace = 0xFFFF, SelChange = 1, DblClk = 2, SetFocus = 3, KillFocus = 4, EditChange = 5, EditUpdate = 6,
  DropDown = 7, CloseUp = 8, SelEndOk = 9, SelEndCancel = 10,
};
}  // namespace cbn
constexpr int32_t kCbErr = -1;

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
void register_static_class();
void register_edit_class();
void register_list_box_class();
void register_combo_box_class();

// Whether a message to a window of that class carries a pointer in its long parameter
// (texts to set or fill, rectangles, structures). A caller that can only pass values (a
// program's send-message function) must not send these: the window would read or write
// wherever the number points.
bool message_carries_pointer(std::string_view class_name, uint16_t message);
// What a caller that passes only numbers may send to a window of that class: no message
// with a pointer, none of a window's own life (destruction, quitting), and not the dialog
// code query (its long parameter is the message asked about).
bool value_message_allowed(std::string_view class_name, uint16_t message);

// The order of sorted lists: Windows-1252 text without regard to case, accented letters
// next to their base letters; negative, 0 or positive.
int compare_list_texts(std::string_view a, std::string_view b);

}  // namespace zintar::platform::user
