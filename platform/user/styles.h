// Window styles, class styles, show commands and position flags, numbered as the window
// system numbers them.
#pragma once

#include <cstdint>

namespace zintar::platform::user {

namespace ws {
enum : uint32_t {
  Overlapped = 0x00000000,
  Popup = 0x80000000,
  Child = 0x40000000,
  Minimize = 0x20000000,
  Visible = 0x10000000,
  Disabled = 0x08000000,
  ClipSiblings = 0x04000000,
  ClipChildren = 0x02000000,
  Maximize = 0x01000000,
  Caption = 0x00C00000,  // border and dialog frame
  Border = 0x00800000,
  DlgFrame = 0x00400000,
  VScroll = 0x00200000,
  HScroll = 0x00100000,
  SysMenu = 0x00080000,
  ThickFrame = 0x00040000,
  Group = 0x00020000,
  TabStop = 0x00010000,
  MinimizeBox = 0x00020000,
  MaximizeBox = 0x00010000,
  OverlappedWindow = 0x00CF0000,
};
}  // namespace ws

namespace ws_ex {
enum : uint32_t {
  DlgModalFrame = 0x00000001,
  NoParentNotify = 0x00000004,
  Topmost = 0x00000008,
  Transparent = 0x00000020,
};
}  // namespace ws_ex

namespace cs {
enum : uint32_t {
  VRedraw = 0x0001,
  HRedraw = 0x0002,
  DblClks = 0x0008,
  OwnDC = 0x0020,
  ClassDC = 0x0040,
  ParentDC = 0x0080,
  NoClose = 0x0200,
  SaveBits = 0x0800,
  ByteAlignClient = 0x1000,
  ByteAlignWindow = 0x2000,
  GlobalClass = 0x4000,
};
}  // namespace cs

namespace sw {
enum : int {
  Hide = 0,
  ShowNormal = 1,
  ShowMinimized = 2,
  ShowMaximized = 3,
  ShowNoActivate = 4,
  Show = 5,
  Minimize = 6,
  ShowMinNoActive = 7,
  ShowNA = 8,
  Restore = 9,
};
}  // namespace sw

namespace swp {
enum : unsigned {
  NoSize = 0x0001,
  NoMove = 0x0002,
  NoZOrder = 0x0004,
  NoRedraw = 0x0008,
  NoActivate = 0x0010,
  FrameChanged = 0x0020,
  ShowWindow = 0x0040,
  HideWindow = 0x0080,
  NoCopyBits = 0x0100,
  NoOwnerZOrder = 0x0200,
};
}  // namespace swp

// Z-order positions of the position call.
constexpr uint16_t kHwndTop = 0;
constexpr uint16_t kHwndBottom = 1;

// Window words and longs.
namespace gw {
enum : int {
  WndProc = -4,
  HInstance = -6,
  HwndParent = -8,
  Id = -12,
  Style = -16,
  ExStyle = -20,
};
}  // namespace gw

// Flags of the redraw call.
namespace rdw {
enum : unsigned {
  Invalidate = 0x0001,
  InternalPaint = 0x0002,
  Erase = 0x0004,
  Validate = 0x0008,
  NoInternalPaint = 0x0010,
  NoErase = 0x0020,
  NoChildren = 0x0040,
  AllChildren = 0x0080,
  UpdateNow = 0x0100,
  EraseNow = 0x0200,
  Frame = 0x0400,
  NoFrame = 0x0800,
};
}  // namespace rdw

// The standard control identifiers of dialogs.
enum DialogId : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

}  // namespace zintar::platform::user
