// Whether the message pump after a program line has anything to do.
//
// The pump closes the gate when it finds nothing that could come due without something
// happening first: no message waiting, no quit, no window to paint, no timer, no destroyed
// object to free, no host to ask for input, no scripted event counting pump calls. Whatever
// makes work for it opens the gate again (posting a message, a quit, a new update area, a
// timer, a handle removed, the host pump installed, a script event taken or loaded, a run
// started). While the gate is closed the main loop skips the pump call: one load, a
// decrement and a branch instead of a call through the services table, with the same
// outcome, since a pump call would have found nothing and changed nothing.
//
// The one thing that comes due on its own is a run deadline (--timeout): with one, the pump
// closes the gate for a few lines only, so the clock is still read every few lines.
#pragma once

#include <cstdint>

namespace zintar::platform {

// Program lines whose pump call is still skipped; 0: the gate is open.
inline uint64_t g_pump_lines_to_skip = 0;

// After a program line: true when the pump is to run now.
inline bool pump_due() {
  if (g_pump_lines_to_skip == 0) return true;
  --g_pump_lines_to_skip;
  return false;
}
inline void open_pump_gate() { g_pump_lines_to_skip = 0; }
inline void close_pump_gate(uint64_t lines) { g_pump_lines_to_skip = lines; }
// The pump may skip this many lines while a run deadline is set.
inline constexpr uint64_t kPumpLinesBetweenClockReads = 16;

}  // namespace zintar::platform
