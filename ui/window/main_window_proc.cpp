// The window procedure of the main window (class "FENSTER"): it only writes the event
// registers and the key queue, repaints from the backing image, and reports its own end.
#include "core/errors.h"
#include "core/state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;
namespace msg = platform::user::msg;

namespace {

void set_mouse(intptr_t lp) {
  platform::Point p = platform::unpack_point(lp);
  EventRegisters& e = event_registers();
  e.mouse_x = static_cast<int16_t>(p.x);
  e.mouse_y = static_cast<int16_t>(p.y);
}

void take_focus(Handle h) {
  user::set_focus(h);
  event_registers().focus = h;
}

int32_t main_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  MainWindow& w = main_window_state();
  EventRegisters& e = event_registers();
  w.hwnd = h;
  switch (m) {
    case msg::Create:
      w.exists = true;
      w.grid.buffer.assign(static_cast<size_t>(w.grid.capacity_columns) * w.grid.capacity_rows, ' ');
      if (w.grid.columns > w.grid.capacity_columns) w.grid.columns = w.grid.capacity_columns;
      if (w.grid.rows > w.grid.capacity_rows) w.grid.rows = w.grid.capacity_rows;
      if (w.grid_hooks.created) w.grid_hooks.created();
      if (w.grid_hooks.measure_fonts) w.grid_hooks.measure_fonts();
      return 0;
    case msg::Paint: {
      user::PaintStruct ps;
      Handle dc = user::begin_paint(h, ps);
      // The window repaints only from its backing image, also during a print job.
      gdi::bit_blt(dc, 0, 0, w.screen_width, w.screen_height, w.image_dc, 0, 0, gdi::kSrcCopy);
      user::end_paint(h, ps);
      return 0;
    }
    case msg::Move:
      report_window_geometry();
      return 0;
    case msg::Size:
      report_window_geometry();
      store_character(4);
      return 0;
    case msg::GetMinMaxInfo:
      if (w.grid_hooks.measure_fonts) w.grid_hooks.measure_fonts();
      return user::def_window_proc(h, m, wp, lp);
    case msg::KeyDown:
      if (w.break_check && (wp & 0xFF) == 3) core::halt(255);
      e.key_down = static_cast<uint8_t>(wp & 0xFF);
      return 0;
    case msg::Char:
      store_character(static_cast<uint8_t>(wp));
      return 0;
    case msg::Command:
      e.focus = platform::lo_word(lp);
      if (lp == 0) {
        e.mouse_x = e.mouse_y = 0;
        e.left = e.right = false;
        core::g_core.last_command_code = wp == kLeerItem ? kLeerCode : static_cast<int16_t>(wp);
      } else {
        core::g_core.last_command_code = static_cast<int16_t>(-static_cast<int16_t>(wp));
      }
      return 0;
    case msg::MouseMove:
      set_mouse(lp);
      return 0;
    case msg::LButtonDown:
      set_mouse(lp);
      e.left = true;
      e.right = false;
      take_focus(h);
      return 0;
    case msg::LButtonUp:
      set_mouse(lp);
      e.left = false;
      take_focus(h);
      return 0;
    case msg::RButtonDown:
      set_mouse(lp);
      e.right = true;
      e.left = false;
      take_focus(h);
      return 0;
    case msg::RButtonUp:
      set_mouse(lp);
      e.right = false;
      take_focus(h);
      return 0;
    case msg::ParentNotify:
      if (wp == msg::LButtonDown || wp == msg::RButtonDown) {
        bool left = wp == msg::LButtonDown;
        e.child_left = left;
        e.child_right = !left;
        set_mouse(lp);
      }
      e.focus = user::get_focus();
      return 0;
    case msg::SetFocus:
      e.focus = user::get_focus();
      w.has_focus = true;
      return 0;
    case msg::KillFocus:
      w.has_focus = false;
      return 0;
    case msg::Destroy:
      release_window_contexts();
      if (w.grid_hooks.destroyed) w.grid_hooks.destroyed();
      w.grid.buffer.clear();
      w.grid.buffer.shrink_to_fit();
      w.grid.cursor_column = w.grid.cursor_row = 0;
      user::post_quit_message(0);
      w.exists = false;
      w.has_focus = false;
      return 0;
    default:
      return user::def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_main_class(bool null_background) {
  user::unregister_class(kMainClass);
  user::ClassInfo c;
  c.name = kMainClass;
  // vertical and horizontal redraw, own context, byte-aligned window
  c.style = 0x2023;
  c.proc = &main_proc;
  c.background = gdi::get_stock_object(null_background ? gdi::kNullBrush : gdi::kWhiteBrush);
  user::register_class(c);
}

}  // namespace zintar::ui::window
