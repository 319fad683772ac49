// The commands of the main window: the last command code, the caption, the window size,
// the beep, showing the window and the style setting.
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_listener.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;

namespace {


void cmd_set_command() {
  // This is the register that cmd_wait_mouse and cmd_wait_event set to 0 before they wait for a
  // non-zero code.
  set_command_code(core::read_int(' '));
}

void cmd_caption() {
  Text t = core::read_string(' ');
  MainWindow& w = main_window_state();
  w.caption = t.str();
  // The caption is kept in the state even when no window exists yet; only the title update needs a
  // handle.
  if (Handle h = main_window()) user::set_window_text(h, w.caption);
}

void cmd_window_size() {
  // The four reads follow the order of the arguments, as in 10,20-640,480, so they must not be
  // reordered or merged into one expression.
  int16_t x = core::read_int(',');
  int16_t y = core::read_int('-');
  int16_t wd = core::read_int(',');
  int16_t ht = core::read_int(' ');
  if (x < 0 || y < 0 || wd < 0 || ht < 0) core::warning(223);
  MainWindow& w = main_window_state();
  // The text grid follows the size the program gives, before the window is made or moved.
  if (window_listener().sized) window_listener().sized(wd, ht);
  // The placement is stored before ensure_window runs, so the state already holds the new values
  // when the window is made.
  w.place_x = x;
  w.place_y = y;
  w.place_w = wd;
  w.place_h = ht;
  w.copy_w = wd;
  w.copy_h = ht;
  if (!w.exists) {
    ensure_window();
    // Only the call that finds no window whitens the targets, and style bit 32 turns that off;
    // later calls keep what is drawn.
    if (!(w.style_setting & 32)) {
      Handle white = gdi::get_stock_object(gdi::kWhiteBrush);
      // The fill covers the whole screen size rather than wd by ht, because the backing image is
      // screen-sized.
      platform::Rect all{0, 0, w.screen_width, w.screen_height};
      for (Handle dc : {screen_target(), image_target()}) {
        gdi::select_object(dc, white);
        gdi::fill_rect(dc, all, white);
      }
    }
  }
  if (Handle h = main_window()) {
    user::set_window_pos(h, 0, x, y, wd, ht, user::swp::NoZOrder | user::swp::NoActivate);
    // Marking the whole client area without erasing it, then updating, repaints at once instead of
    // at a later pump.
    user::invalidate_rect(h, nullptr, false);
    user::update_window(h);
  }
}

void cmd_beep() {
  standard_beep();
}

void show(int how) {
  Handle h = main_window_state().hwnd;
  user::show_window(h, how);
  user::update_window(h);
}

void cmd_maximize() { show(user::sw::ShowMaximized); }
void cmd_minimize() { show(user::sw::ShowMinimized); }
void cmd_restore() { show(user::sw::ShowNormal); }

void cmd_style() {
  // The cast keeps the bit pattern, so an argument of -1 becomes 65535 and sets every style bit.
  set_style_setting(static_cast<uint16_t>(core::read_int(' ')));
}

}  // namespace

void register_window_commands() {
  core::register_command(cmd::SETCMD, cmd_set_command);
  core::register_command(cmd::CAPTION, cmd_caption);
  core::register_command(cmd::WINDOW, cmd_window_size);
  core::register_command(cmd::BEEP, cmd_beep);
  core::register_command(cmd::MAXIMIZE, cmd_maximize);
  core::register_command(cmd::MINIMIZE, cmd_minimize);
  core::register_command(cmd::RESTORE, cmd_restore);
  core::register_command(cmd::WINSTYLE, cmd_style);
}

}  // namespace zintar::ui::window
