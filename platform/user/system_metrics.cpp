// The system's measurements and colours: the standard look of the window system at a
// 96-dots-per-inch screen.
#include <array>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {

using namespace detail;
using gdi::rgb;

namespace {

constexpr std::array<gdi::ColorRef, color::Count> kColors = {
    rgb(192, 192, 192),  // scroll bar
    rgb(0, 128, 128),    // desktop
    rgb(0, 0, 128),      // active caption
    rgb(255, 255, 255),  // inactive caption
    rgb(255, 255, 255),  // menu
    rgb(255, 255, 255),  // window
    rgb(0, 0, 0),        // window frame
    rgb(0, 0, 0),        // menu text
    rgb(0, 0, 0),        // window text
    rgb(255, 255, 255),  // caption text
    rgb(192, 192, 192),  // active border
    rgb(192, 192, 192),  // inactive border
    rgb(255, 255, 255),  // application workspace
    rgb(0, 0, 128),      // highlight
    rgb(255, 255, 255),  // highlighted text
    rgb(192, 192, 192),  // button face
    rgb(128, 128, 128),  // button shadow
    rgb(128, 128, 128),  // grey text
    rgb(0, 0, 0),        // button text
    rgb(0, 0, 0),        // inactive caption text
    rgb(255, 255, 255),  // button highlight
};

}  // namespace

int get_system_metrics(int index) {
  Size scr = state().screen;
  switch (index) {
    case sm::CxScreen: return scr.cx;
    case sm::CyScreen: return scr.cy;
    case sm::CxVScroll:
    case sm::CyHScroll:
    case sm::CyVThumb:
    case sm::CxHThumb: return 17;
    case sm::CyCaption: return 20;
    case sm::CxBorder:
    case sm::CyBorder: return 1;
    case sm::CxDlgFrame:
    case sm::CyDlgFrame: return 4;
    case sm::CxIcon:
    case sm::CyIcon:
    case sm::CxCursor:
    case sm::CyCursor: return 32;
    case sm::CyMenu: return 18;
    case sm::CxFullScreen: return scr.cx;
    case sm::CyFullScreen: return scr.cy - 20;
    case sm::CxMin:
    case sm::CxMinTrack: return 100;
    case sm::CyMin:
    case sm::CyMinTrack: return 27;
    case sm::CxSize:
    case sm::CySize: return 18;
    case sm::CxFrame:
    case sm::CyFrame: return 4;
    case sm::CxDoubleClk:
    case sm::CyDoubleClk: return 4;
    default: return 0;
  }
}

gdi::ColorRef get_sys_color(int index) {
  if (index < 0 || index >= color::Count) return gdi::kBlack;
  return kColors[index];
}

Handle get_sys_color_brush(int index) {
  if (index < 0 || index >= color::Count) index = color::Window;
  auto& b = state().sys_brushes;
  if (b.size() != color::Count) b.assign(color::Count, 0);
  if (!gdi::is_stock(b[index])) {
    b[index] = gdi::create_solid_brush(kColors[index]);
    gdi::detail_make_stock(b[index]);
  }
  return b[index];
}

Handle resolve_background(Handle background) {
  if (background == 0) return 0;
  if (gdi::object_type(background) == ObjectType::Brush) return background;
  // A class background of a system colour index + 1.
  if (background >= 1 && background <= color::Count) return get_sys_color_brush(background - 1);
  return 0;
}

}  // namespace zintar::platform::user
