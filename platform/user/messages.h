// Message numbers and the message record of the window system, numbered as the window
// system numbers them, so that a program's send-message calls and the message rules of the
// runtime work on them unchanged.
//
// Parameters follow the 16-bit layout: the short parameter is 16 bits, the long parameter
// 32 bits (command: short = identifier, long = control handle in the low word and the
// notification code in the high word; mouse: long = x in the low word, y in the high word).
// Messages that carry a pointer pass it in the long parameter, which is wide enough here.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/base/handles.h"

namespace zintar::platform::user {

namespace msg {
enum : uint16_t {
  Null = 0x0000,
  Create = 0x0001,
  Destroy = 0x0002,
  Move = 0x0003,
  Size = 0x0005,
  Activate = 0x0006,
  SetFocus = 0x0007,
  KillFocus = 0x0008,
  Enable = 0x000A,
  SetRedraw = 0x000B,
  SetText = 0x000C,      // long: const char* (zero-terminated)
  GetText = 0x000D,      // short: buffer size, long: char*; result: length
  GetTextLength = 0x000E,
  Paint = 0x000F,
  Close = 0x0010,
  QueryEndSession = 0x0011,
  Quit = 0x0012,
  QueryOpen = 0x0013,
  EraseBkgnd = 0x0014,   // short: the context
  SysColorChange = 0x0015,
  ShowWindow = 0x0018,
  CtlColor = 0x0019,     // short: context, long: control in the low word, kind in the high word
  ActivateApp = 0x001C,
  CancelMode = 0x001F,
  SetCursor = 0x0020,
  MouseActivate = 0x0021,
  ChildActivate = 0x0022,
  GetMinMaxInfo = 0x0024,  // long: MinMaxInfo*
  PaintIcon = 0x0026,
  IconEraseBkgnd = 0x0027,
  NextDlgCtl = 0x0028,
  DrawItem = 0x002B,
  SetFont = 0x0030,      // short: font, long: redraw flag
  GetFont = 0x0031,
  WindowPosChanging = 0x0046,  // long: WindowPos*
  WindowPosChanged = 0x0047,
  NcCreate = 0x0081,     // long: CreateStruct*
  NcDestroy = 0x0082,
  NcCalcSize = 0x0083,   // long: Rect* (window rectangle in, client rectangle out)
  NcHitTest = 0x0084,    // long: screen point
  NcPaint = 0x0085,
  NcActivate = 0x0086,
  GetDlgCode = 0x0087,
  MeasureItem = 0x002C,
  DeleteItem = 0x002D,
  VKeyToItem = 0x002E,
  CharToItem = 0x002F,
  CompareItem = 0x0039,
  NcMouseMove = 0x00A0,
  NcLButtonDown = 0x00A1,
  NcLButtonUp = 0x00A2,
  NcLButtonDblClk = 0x00A3,
  NcRButtonDown = 0x00A4,
  NcRButtonUp = 0x00A5,
  NcRButtonDblClk = 0x00A6,
  KeyFirst = 0x0100,
  KeyDown = 0x0100,
  KeyUp = 0x0101,
  Char = 0x0102,
  DeadChar = 0x0103,
  SysKeyDown = 0x0104,
  SysKeyUp = 0x0105,
  SysChar = 0x0106,
  SysDeadChar = 0x0107,
  KeyLast = 0x0108,
  InitDialog = 0x0110,
  Command = 0x0111,
  SysCommand = 0x0112,
  Timer = 0x0113,
  HScroll = 0x0114,
  VScroll = 0x0115,
  InitMenu = 0x0116,
  InitMenuPopup = 0x0117,
  MenuSelect = 0x011F,
  MenuChar = 0x0120,
  EnterIdle = 0x0121,
  MouseFirst = 0x0200,
  MouseMove = 0x0200,
  LButtonDown = 0x0201,
  LButtonUp = 0x0202,
  LButtonDblClk = 0x0203,
  RButtonDown = 0x0204,
  RButtonUp = 0x0205,
  RButtonDblClk = 0x0206,
  MButtonDown = 0x0207,
  MButtonUp = 0x0208,
  MButtonDblClk = 0x0209,
  MouseLast = 0x0209,
  ParentNotify = 0x0210,
  EnterMenuLoop = 0x0211,
  ExitMenuLoop = 0x0212,
  Cut = 0x0300,
  Copy = 0x0301,
  Paste = 0x0302,
  Clear = 0x0303,
  Undo = 0x0304,
  User = 0x0400,
};
}  // namespace msg

// System commands (the short parameter of the system-command message; the low four bits
// are the system's own).
namespace sc {
enum : uint16_t {
  Size = 0xF000,
  Move = 0xF010,
  Minimize = 0xF020,
  Maximize = 0xF030,
  NextWindow = 0xF040,
  PrevWindow = 0xF050,
  Close = 0xF060,
  VScroll = 0xF070,
  HScroll = 0xF080,
  MouseMenu = 0xF090,
  KeyMenu = 0xF100,
  Arrange = 0xF110,
  Restore = 0xF120,
  TaskList = 0xF130,
};
}  // namespace sc

// Answers of the hit test.
namespace ht {
enum : int {
  Error = -2,
  Transparent = -1,
  Nowhere = 0,
  Client = 1,
  Caption = 2,
  SysMenu = 3,
  GrowBox = 4,
  Menu = 5,
  HScroll = 6,
  VScroll = 7,
  MinButton = 8,
  MaxButton = 9,
  Left = 10,
  Right = 11,
  Top = 12,
  TopLeft = 13,
  TopRight = 14,
  Bottom = 15,
  BottomLeft = 16,
  BottomRight = 17,
  Border = 18,
};
}  // namespace ht

// Short parameter of the size message.
enum SizeKind : uint16_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };
// Short parameter of the activation message.
enum ActivateKind : uint16_t { kWaInactive = 0, kWaActive = 1, kWaClickActive = 2 };
// Key-state flags of mouse messages.
enum MouseKeys : uint16_t { kMkLButton = 1, kMkRButton = 2, kMkShift = 4, kMkControl = 8, kMkMButton = 16 };

// Answers of the dialog-code query.
enum DlgCode : int32_t {
  kDlgcWantArrows = 0x0001,
  kDlgcWantTab = 0x0002,
  kDlgcWantAllKeys = 0x0004,
  kDlgcHasSetSel = 0x0008,
  kDlgcDefPushButton = 0x0010,
  kDlgcUndefPushButton = 0x0020,
  kDlgcRadioButton = 0x0040,
  kDlgcWantChars = 0x0080,
  kDlgcStatic = 0x0100,
  kDlgcButton = 0x2000,
};

// Kinds of the colour query of controls (high word of its long parameter).
enum CtlColorKind : uint16_t {
  kCtlColorMsgBox = 0,
  kCtlColorEdit = 1,
  kCtlColorListBox = 2,
  kCtlColorBtn = 3,
  kCtlColorDlg = 4,
  kCtlColorScrollBar = 5,
  kCtlColorStatic = 6,
};

struct Message {
  Handle hwnd = 0;
  uint16_t message = 0;
  uint16_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;
  Point pt;  // screen position of the mouse when the message was made
  // Keys from the host keyboard whose characters arrive as text of their own: translation
  // makes characters only for the keys that give none (Enter, Backspace, Ctrl+letters).
  bool host_text = false;
  // Input: the serial of the --record line it came from (0: none), so that a control acting
  // on it can replace the recorded keys and clicks by what it did.
  uint32_t input_line = 0;
};

struct MinMaxInfo {
  Point reserved;
  Point max_size;
  Point max_position;
  Point min_track_size;
  Point max_track_size;
};

struct WindowPos {
  Handle hwnd = 0;
  Handle insert_after = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  unsigned flags = 0;
};

using WndProc = int32_t (*)(Handle hwnd, uint16_t message, uint16_t wparam, intptr_t lparam);

struct CreateStruct {
  const void* create_params = nullptr;
  Handle menu = 0;  // or the child identifier
  Handle parent = 0;
  int cy = 0, cx = 0, y = 0, x = 0;
  uint32_t style = 0;
  const char* name = "";
  const char* class_name = "";
  uint32_t ex_style = 0;
};

}  // namespace zintar::platform::user
