// The owner of the event registers: every write and read of them, and of the core's last
// command code, passes through here.
#include "ui/window/event_registers.h"

#include "core/api.h"
#include "core/errors.h"
#include "ui/window/window_state.h"

namespace zintar::ui::window {

// Keeps one shared set of input registers, built on first use, behind small setters and readers.
// The window procedure writes mouse, button, focus and key state here as messages arrive, and
// other code reads it back later. A stored character goes through the break check into both a
// single register and a queue. take_key removes what it returns, and the input-seen flag clears
// when read. The command code is held by core instead.
EventRegisters& event_registers() {
  static EventRegisters e;
  return e;
}

namespace {

EventRegisters& ev() { return event_registers(); }

// The break check: Ctrl+C, typed or pressed, halts the program while the window has it.
void check_break(uint8_t code) {
  // 3 is both the character Ctrl+C types and the virtual-key code VK_CANCEL, so one test serves
  // both callers.
  if (main_window_state().break_check && code == 3) core::halt(255);
}

}  // namespace

void set_command_code(int16_t code) { core::set_last_command_code(code); }
int16_t command_code() { return core::last_command_code(); }

void note_mouse(int x, int y) {
  ev().mouse_x = static_cast<int16_t>(x);
  ev().mouse_y = static_cast<int16_t>(y);
}
int16_t mouse_x() { return ev().mouse_x; }
int16_t mouse_y() { return ev().mouse_y; }

void note_button_down(Button b) {
  ev().left = b == Button::Left;
  ev().right = b == Button::Right;
}
void note_button_up(Button b) { (b == Button::Left ? ev().left : ev().right) = false; }
void clear_buttons() { ev().left = ev().right = false; }
bool button_held(Button b) { return b == Button::Left ? ev().left : ev().right; }

void note_child_click(Button b) {
  ev().child_left = b == Button::Left;
  ev().child_right = b == Button::Right;
}
void clear_child_clicks() { ev().child_left = ev().child_right = false; }
bool child_clicked(Button b) { return b == Button::Left ? ev().child_left : ev().child_right; }

void set_focus_register(platform::Handle h) { ev().focus = h; }
platform::Handle focus_register() { return ev().focus; }

void store_character(uint8_t ch) {
  check_break(ch);
  EventRegisters& e = ev();
  // 0 in this register means that no character is there, as clear_character leaves it.
  e.character = ch == 0 ? 1 : ch;
  // With the queue full, the character reaches the register but not the queue.
  if (e.key_count < static_cast<int16_t>(e.key_queue.size())) e.key_queue[e.key_count++] = e.character;
}
void clear_character() { ev().character = 0; }
uint8_t character() { return ev().character; }

bool take_key(uint8_t& ch) {
  EventRegisters& e = ev();
  if (e.key_count <= 0) return false;
  ch = e.key_queue[0];
  // With three entries queued, entries 1 and 2 move to 0 and 1, and the next store writes index 2.
  for (int i = 1; i < e.key_count; ++i) e.key_queue[i - 1] = e.key_queue[i];
  --e.key_count;
  return true;
}
int keys_queued() { return ev().key_count; }

void note_key_down(uint8_t key) {
  check_break(key);
  ev().key_down = key;
}
void clear_key_down() { ev().key_down = 0; }
uint8_t key_down() { return ev().key_down; }

void latch_last_key() { ev().last_key = ev().character; }
uint8_t last_key() { return ev().last_key; }

void note_input() { ev().input_seen = true; }
bool take_input_seen() {
  bool seen = ev().input_seen;
  ev().input_seen = false;
  return seen;
}

void reset_event_registers() { ev() = EventRegisters{}; }

}  // namespace zintar::ui::window
