/*
 * Keeps the window unit's state in two objects built on first use, which all callers share by
 * reference. Characters enter the register and the queue together, and take_key removes them
 * oldest first.
 */
#include "ui/window/window_state.h"

#include "core/errors.h"
#include "platform/user/styles.h"
#include "ui/window/main_window.h"

namespace zintar::ui::window {

MainWindow& main_window_state() {
  static MainWindow w;
  return w;
}

EventRegisters& event_registers() {
  static EventRegisters e;
  return e;
}

uint32_t window_style_of(uint16_t setting) {
  // A setting of 79 is 64 + 15: all four frame bits, moved up to bits 16 to 19, plus Popup.
  uint32_t st = static_cast<uint32_t>(setting & 15) << 16;
  if (setting & 64) st |= platform::user::ws::Popup;
  return st;
}

void store_character(uint8_t ch) {
  MainWindow& w = main_window_state();
  if (w.break_check && ch == 3) core::halt(255);
  EventRegisters& e = event_registers();
  // Zero becomes 1 because the wait predicates read a zero register as no character.
  e.character = ch == 0 ? 1 : ch;
  // With 64 keys waiting, a new one reaches only the register.
  if (e.key_count < static_cast<int16_t>(e.key_queue.size())) e.key_queue[e.key_count++] = e.character;
}

bool take_key(uint8_t& ch) {
  EventRegisters& e = event_registers();
  if (e.key_count <= 0) return false;
  ch = e.key_queue[0];
  for (int i = 1; i < e.key_count; ++i) e.key_queue[i - 1] = e.key_queue[i];
  --e.key_count;
  return true;
}

}  // namespace zintar::ui::window
