// A stand-in for the main window, for tests and benchmarks of the text device over the
// window system: a window of class "FENSTER" with its own context, a screen-sized backing
// image, a paint handler that copies the image back, a key queue the test fills, and the
// grid hooks of creation and destruction.
#pragma once

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/text/text_device.h"
#include "ui/text/text_output.h"
#include "ui/text/window_device.h"

namespace zintar::test {

namespace gdi = platform::gdi;
namespace user = platform::user;
using platform::Handle;

constexpr int kScreenW = 640, kScreenH = 480;

// The stand-in main window.
struct Mini {
  Handle hwnd = 0, dc = 0, image = 0, bitmap = 0, old_bitmap = 0, fill = 0;
  bool exists = false, focus = true;
  std::string keys;
  int beeps = 0;
};
inline Mini win;

inline int32_t mini_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case user::msg::Create:
      win.hwnd = h;
      win.exists = true;
      win.dc = user::get_dc(h);
      ui::text::window_created(kScreenW, kScreenH);
      return 0;
    case user::msg::Paint: {
      user::PaintStruct ps;
      Handle dc = user::begin_paint(h, ps);
      gdi::bit_blt(dc, 0, 0, kScreenW, kScreenH, win.image, 0, 0, gdi::kSrcCopy);
      user::end_paint(h, ps);
      return 0;
    }
    case user::msg::Destroy:
      ui::text::window_destroyed();
      win.exists = false;
      return 0;
    default:
      return user::def_window_proc(h, m, wp, lp);
  }
}

inline void mini_ensure() {
  if (win.hwnd) return;
  user::ClassInfo c;
  c.name = "FENSTER";
  c.style = user::cs::OwnDC;
  c.proc = &mini_proc;
  c.background = gdi::get_stock_object(gdi::kWhiteBrush);
  user::register_class(c);
  user::CreateParams p;
  p.class_name = "FENSTER";
  p.text = "Text";
  p.style = user::ws::Popup | user::ws::Visible;
  p.x = 0;
  p.y = 0;
  p.width = kScreenW;
  p.height = kScreenH;
  user::create_window(p);
  win.image = gdi::create_compatible_dc(win.dc);
  win.bitmap = gdi::create_compatible_bitmap(win.dc, kScreenW, kScreenH);
  win.old_bitmap = gdi::select_object(win.image, win.bitmap);
  platform::Rect all{0, 0, kScreenW, kScreenH};
  gdi::fill_rect(win.image, all, gdi::get_stock_object(gdi::kWhiteBrush));
  gdi::fill_rect(win.dc, all, gdi::get_stock_object(gdi::kWhiteBrush));
}

inline ui::text::MainWindowLink mini_link() {
  ui::text::MainWindowLink l;
  l.ensure_window = mini_ensure;
  l.window_exists = [] { return win.exists; };
  l.window = [] { return win.hwnd; };
  l.screen_dc = [] { return win.dc; };
  l.image_dc = [] { return win.image; };
  l.screen_width = [] { return kScreenW; };
  l.screen_height = [] { return kScreenH; };
  l.screen_target = [] { return win.dc; };
  l.image_target = [] { return win.image; };
  l.has_focus = [] { return win.focus; };
  l.keys_queued = [] { return static_cast<int>(win.keys.size()); };
  l.key_queue_ready = [] { return !win.keys.empty(); };
  l.take_key = [](uint8_t& ch) {
    if (win.keys.empty()) return false;
    ch = static_cast<uint8_t>(win.keys[0]);
    win.keys.erase(0, 1);
    return true;
  };
  l.beep = [] { ++win.beeps; };
  l.replace_fill_brush = [](Handle b) {
    gdi::select_object(win.dc, b);
    gdi::select_object(win.image, b);
    if (win.fill) gdi::delete_object(win.fill);
    win.fill = gdi::is_stock(b) ? 0 : b;
  };
  return l;
}

// A fresh window manager on a 640 x 480 screen, and the text device over the stand-in.
inline void start_stand_in_window() {
  user::init(kScreenW, kScreenH);
  win = Mini();
  ui::text::set_device(ui::text::make_window_device(mini_link()));
}

inline void stop_stand_in_window() { user::shutdown(); }

}  // namespace zintar::test
