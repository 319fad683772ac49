// The window objects behind window handles and the registry of window classes. Internal to
// platform/user: code outside holds handles and goes through user.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/base/handles.h"
#include "platform/user/messages.h"
#include "platform/user/window_data.h"

namespace zintar::platform::user {

struct WindowClass {
  std::string name;  // compared without regard to case
  uint32_t style = 0;
  WndProc proc = nullptr;
  int wnd_extra = 0;
  Handle icon = 0;
  Handle cursor = 0;
  Handle background = 0;  // a brush, or a system colour index + 1
  Handle class_dc = 0;    // the shared context of a class-context class
};


enum class ShowState : uint8_t { Normal, Minimized, Maximized };

// The range and position of a scroll bar: the window's horizontal and vertical bars, and
// the bar a scroll-bar control is.
struct ScrollRange {
  int min = 0, max = 100, pos = 0;
  bool arrows_disabled = false;
};

struct Window : Object {
  static constexpr ObjectType kType = ObjectType::Window;
  Window() : Object(kType) {}

  std::shared_ptr<WindowClass> cls;
  WndProc proc = nullptr;
  Handle parent = 0;  // the desktop for top-level windows
  Handle owner = 0;
  std::vector<Handle> children;  // topmost first
  Rect rect;                     // screen coordinates
  Rect client;                   // screen coordinates
  uint32_t style = 0;
  uint32_t ex_style = 0;
  uint16_t id = 0;
  std::string text;
  Handle menu = 0;
  Handle sys_menu = 0;
  Handle dc = 0;  // the window's own context (own-context classes)
  // Top-level windows keep their pixels: a surface the size of the window rectangle.
  std::shared_ptr<gdi::Surface> surface;
  // The part of the client area that needs painting, in client coordinates.
  Rect update;
  bool update_erase = false;
  bool internal_paint = false;
  bool nc_dirty = false;  // the frame is painted before the next client paint
  ShowState show = ShowState::Normal;
  Rect normal_rect;  // where a minimised or maximised window goes back to (parent coordinates)
  bool active_caption = false;
  bool destroying = false;
  bool created = false;  // has handled its creation message
  ScrollRange scroll[3];  // horizontal, vertical, control
  std::vector<uint8_t> extra;
  std::unique_ptr<WindowData> data;

  bool visible() const { return style & 0x10000000; }
  bool is_child() const { return style & 0x40000000; }
};

// The window of a handle, or nullptr. The pointer is valid until the next message is sent
// to anyone: window procedures may destroy windows, so code looks the handle up again after
// every send.
Window* win(Handle h);

}  // namespace zintar::platform::user
