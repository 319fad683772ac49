// The waiting commands: each clears the registers it waits on, then pumps until one of
// them is set. They leave that register set and do not take anything from the key queue.
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace {

EventRegisters& ev() { return event_registers(); }

// The wait predicates: each pumps first.
bool key_down_set() {
  pump_messages();
  return ev().key_down != 0;
}
bool char_or_key_set() {
  pump_messages();
  return ev().character != 0 || ev().key_down != 0;
}
bool button_or_command_set() {
  pump_messages();
  return ev().right || ev().left || core::g_core.last_command_code != 0;
}
bool any_event_set() {
  pump_messages();
  const EventRegisters& e = ev();
  return e.key_down || e.left || e.character || e.right || e.child_left || e.child_right ||
         core::g_core.last_command_code != 0;
}

void cmd_wait_key() {
  ev().key_down = 0;
  wait_until(&key_down_set);
  ev().last_key = ev().character;
  core::g_core.handled = true;
}

void cmd_wait_char() {
  ev().character = 0;
  ev().key_down = 0;
  wait_until(&char_or_key_set);
  ev().last_key = ev().character;
  core::g_core.handled = true;
}

void cmd_wait_mouse() {
  ev().left = ev().right = false;
  core::g_core.last_command_code = 0;
  wait_until(&button_or_command_set);
  core::g_core.handled = true;
}

void cmd_wait_event() {
  EventRegisters& e = ev();
  e.left = e.right = false;
  core::g_core.last_command_code = 0;
  e.child_left = e.child_right = false;
  e.character = 0;
  e.key_down = 0;
  wait_until(&any_event_set);
  e.last_key = e.character;
  core::g_core.handled = true;
}

}  // namespace

void register_wait_commands() {
  core::register_command(cmd::WAITKEY, cmd_wait_key);
  core::register_command(cmd::WAITCHAR, cmd_wait_char);
  core::register_command(cmd::WAITMOUSE, cmd_wait_mouse);
  core::register_command(cmd::WAITEVENT, cmd_wait_event);
}

}  // namespace zintar::ui::window
