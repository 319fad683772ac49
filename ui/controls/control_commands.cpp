// The commands on windows given by handle: the control-font flag, enabling, texts, check
// states and moving. A handle that names no window has no effect.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "ui/controls/controls_unit.h"

namespace zintar::ui::controls {

namespace user = platform::user;

namespace {

Handle read_handle(uint8_t sep) { return static_cast<Handle>(static_cast<uint16_t>(core::read_int(sep))); }

void cmd_control_font() {
  controls_state().control_font = core::read_int(' ') != 0;
}

void cmd_enable() {
  Handle h = read_handle(',');
  int16_t n = core::read_int(' ');
  if (user::is_window(h)) user::enable_window(h, n != 0);
}

void cmd_set_text() {
  Handle h = read_handle(',');
  Text t = core::read_string(' ');
  if (user::is_window(h)) user::set_window_text(h, t.view());
}

void cmd_set_check() {
  Handle h = read_handle(',');
  int16_t n = core::read_int(' ');
  // Only buttons: the same message number means something else (with an address) to
  // other classes.
  if (user::is_window(h) && user::class_name(h) == "BUTTON") user::send_message(h, user::bm::SetCheck, n != 0 ? 1 : 0);
}

void cmd_move() {
  Handle h = read_handle('=');
  int16_t x = core::read_int(',');
  int16_t y = core::read_int('-');
  int16_t w = core::read_int(',');
  int16_t ht = core::read_int(' ');
  if (x < 0 || y < 0 || w < 0 || ht < 0) core::warning(223);
  if (user::is_window(h)) user::set_window_pos(h, 0, x, y, w, ht, user::swp::NoZOrder | user::swp::NoActivate);
}

}  // namespace

void register_control_commands() {
  core::register_command(cmd::CTRLFONT, cmd_control_font);
  core::register_command(cmd::ENABLEWIN, cmd_enable);
  core::register_command(cmd::SETTEXT, cmd_set_text);
  core::register_command(cmd::SETCHECK, cmd_set_check);
  core::register_command(cmd::MOVEWIN, cmd_move);
}

}  // namespace zintar::ui::controls
