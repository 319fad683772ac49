// The waiting commands: each clears the registers it waits on, then pumps until one of
// them is set. They leave that register set and do not take anything from the key queue.
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/window/event_registers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace {

bool any_button() { return button_held(Button::Right) || button_held(Button::Left); }

// The wait predicates: each pumps first.
bool key_down_set() {
  pump_messages();
  return key_down() != 0;
}
bool char_or_key_set() {
  pump_messages();
  return character() != 0 || key_down() != 0;
}
bool button_or_command_set() {
  pump_messages();
  return any_button() || command_code() != 0;
}
bool any_event_set() {
  pump_messages();
  return key_down() || button_held(Button::Left) || character() || button_held(Button::Right) ||
         child_clicked(Button::Left) || child_clicked(Button::Right) || command_code() != 0;
}

void cmd_wait_key() {
  clear_key_down();
  wait_until(&key_down_set);
  latch_last_key();
}

void cmd_wait_char() {
  clear_character();
  clear_key_down();
  wait_until(&char_or_key_set);
  latch_last_key();
}

void cmd_wait_mouse() {
  clear_buttons();
  set_command_code(0);
  wait_until(&button_or_command_set);
}

void cmd_wait_event() {
  clear_buttons();
  set_command_code(0);
  clear_child_clicks();
  clear_character();
  clear_key_down();
  wait_until(&any_event_set);
  latch_last_key();
}

}  // namespace

void register_wait_commands() {
  core::register_command(cmd::WAITKEY, cmd_wait_key);
  core::register_command(cmd::WAITCHAR, cmd_wait_char);
  core::register_command(cmd::WAITMOUSE, cmd_wait_mouse);
  core::register_command(cmd::WAITEVENT, cmd_wait_event);
}

}  // namespace zintar::ui::window
