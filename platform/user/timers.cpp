// Timers: set and killed by window and identifier, reported as timer messages when the
// queue has nothing else (after paint messages), one message per timer at a time.
#include <algorithm>

#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {

bool due_timer(Message& out, Handle filter, bool remove) {
  UserState& s = state();
  if (s.timers.empty()) return false;
  uint32_t now = now_ms();
  for (Timer& t : s.timers) {
    if (t.hwnd && !win(t.hwnd)) continue;
    if (filter && t.hwnd != filter && !is_child(filter, t.hwnd)) continue;
    // Ticks wrap after 49 days: compare the difference.
    if (static_cast<int32_t>(now - t.due) < 0) continue;
    out = Message{};
    out.hwnd = t.hwnd;
    out.message = msg::Timer;
    out.wparam = t.id;
    out.lparam = reinterpret_cast<intptr_t>(t.proc);
    out.time = now;
    out.pt = s.cursor;
    if (remove) t.due = now + t.interval;
    return true;
  }
  return false;
}

int64_t ms_to_next_timer(bool with_system) {
  UserState& s = state();
  if (s.timers.empty()) return -1;
  uint32_t now = now_ms();
  int64_t best = -1;
  for (const Timer& t : s.timers) {
    if (t.system && !with_system) continue;
    int32_t left = static_cast<int32_t>(t.due - now);
    int64_t v = left < 0 ? 0 : left;
    if (best < 0 || v < best) best = v;
  }
  return best;
}

void kill_window_timers(Handle hwnd) {
  auto& t = state().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

void set_system_timer(Handle hwnd, uint16_t id, uint32_t interval_ms) {
  set_timer(hwnd, id, interval_ms);
  for (Timer& t : state().timers)
    if (t.hwnd == hwnd && t.id == id) t.system = true;
}

}  // namespace detail

using namespace detail;

uint16_t set_timer(Handle hwnd, uint16_t id, uint32_t interval_ms, TimerProc proc) {
  UserState& s = state();
  if (hwnd && !win(hwnd)) return 0;
  // An interval of 0 would report on every empty queue; the system's shortest is 1 tick.
  if (interval_ms == 0) interval_ms = 1;
  if (!hwnd) {
    // A timer without a window gets a fresh identifier of the system.
    for (int tries = 0; tries < 0x100; ++tries) {
      uint16_t cand = s.next_system_timer++;
      if (s.next_system_timer == 0x8000) s.next_system_timer = 0x7F00;
      bool used = std::any_of(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == cand; });
      if (!used) {
        id = cand;
        break;
      }
    }
    if (!id) return 0;
  }
  uint32_t now = now_ms();
  for (Timer& t : s.timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval_ms;
      t.due = now + interval_ms;
      t.proc = proc;
      t.system = false;
      return id ? id : 1;
    }
  s.timers.push_back({hwnd, id, interval_ms, now + interval_ms, proc});
  open_pump_gate();
  // The answer is the identifier (a window's timer 0 still answers non-zero).
  return id ? id : 1;
}

bool kill_timer(Handle hwnd, uint16_t id) {
  auto& t = state().timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it == t.end()) return false;
  t.erase(it);
  return true;
}

bool timers_active() {
  for (const Timer& t : state().timers)
    if (!t.system) return true;
  return false;
}

uint32_t tick_count() { return now_ms(); }

}  // namespace zintar::platform::user
