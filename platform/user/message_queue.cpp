// The message queue: posting, sending, peeking, getting, dispatching, the quit message, paint
// messages made when the queue is empty, and blocking for input.
#include <algorithm>

#include "platform/user/input_recording.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

bool in_range(uint16_t m, uint16_t min, uint16_t max) { return (min == 0 && max == 0) || (m >= min && m <= max); }

bool for_window(Handle target, Handle filter) { return filter == 0 || target == filter || is_child(filter, target); }

// The first visible window, parents before children, that has something to paint.
Handle find_paint(Handle h, Handle filter) {
  Window* w = win(h);
  if (!w || !w->visible()) return 0;
  if ((!w->update.empty() || w->internal_paint) && for_window(h, filter)) return h;
  if (w->show == ShowState::Minimized) return 0;
  for (Handle c : w->children)
    if (Handle f = find_paint(c, filter)) return f;
  return 0;
}

// A mouse button pressed over a child tells the child's parents first, each in its own
// client coordinates.
void mouse_parent_notify(const Message& m) {
  bool down = m.message == msg::LButtonDown || m.message == msg::RButtonDown || m.message == msg::MButtonDown;
  if (!down) return;
  Handle h = m.hwnd;
  for (;;) {
    Window* w = win(h);
    if (!w || !w->is_child() || (w->ex_style & ws_ex::NoParentNotify)) return;
    Handle parent = w->parent;
    if (!win(parent)) return;
    send_message(parent, msg::ParentNotify, m.message, pack_point(screen_to_client(parent, m.pt)));
    h = parent;
  }
}

struct Depth {
  Depth() { ++state().depth; }
  ~Depth() { --state().depth; }
};

}  // namespace

void paint_count_changed(Window&, bool had, bool has) {
  if (had && !has) --state().windows_to_paint;
  if (!had && has) {
    ++state().windows_to_paint;
    open_pump_gate();
  }
}

}  // namespace detail

using namespace detail;

namespace {

// Hands a message to its window's procedure, telling the trace hook first.
int32_t deliver(Handle hwnd, uint16_t message, uint16_t wparam, intptr_t lparam, bool queued) {
  Window* w = win(hwnd);
  if (!w || !w->proc) return 0;
  WndProc proc = w->proc;
  if (MessageTraceHook trace = state().trace) trace(state().trace_context, {hwnd, message, wparam, lparam, queued, state().depth});
  Depth d;
  return proc(hwnd, message, wparam, lparam);
}

}  // namespace

int32_t send_message(Handle hwnd, uint16_t message, uint16_t wparam, intptr_t lparam) {
  return deliver(hwnd, message, wparam, lparam, false);
}

bool post_message(Handle hwnd, uint16_t message, uint16_t wparam, intptr_t lparam) {
  UserState& s = state();
  if (hwnd && !win(hwnd)) return false;
  Message m;
  m.hwnd = hwnd;
  m.message = message;
  m.wparam = wparam;
  m.lparam = lparam;
  m.time = now_ms();
  m.pt = s.cursor;
  s.queue.push_back(m);
  open_pump_gate();
  return true;
}

void post_quit_message(int code) {
  UserState& s = state();
  s.quit = true;
  s.quit_code = code;
  open_pump_gate();
}

bool quit_posted(int* code) {
  if (code) *code = state().quit_code;
  return state().quit;
}

bool peek_message(Message& out, Handle hwnd, uint16_t min, uint16_t max, bool remove) {
  UserState& s = state();
  if (s.host && (++s.peeks & 63) == 0) {
    auto now = std::chrono::steady_clock::now();
    if (now - s.last_host >= std::chrono::milliseconds(1)) {
      s.last_host = now;
      s.host(false);
      caret_blink();
    }
  }
  if (s.depth == 0) handle_table().collect();
  // Nothing waits: the common case after every program line.
  if (s.queue.empty() && !s.quit && s.windows_to_paint == 0 && s.timers.empty()) return false;
  for (auto it = s.queue.begin(); it != s.queue.end();) {
    if (it->hwnd && !win(it->hwnd)) {
      it = s.queue.erase(it);  // the window died after the message was posted
      continue;
    }
    if (for_window(it->hwnd, hwnd) && in_range(it->message, min, max)) {
      out = *it;
      if (remove) {
        s.queue.erase(it);
        key_state_of_message(out);
        mouse_parent_notify(out);
      }
      return true;
    }
    ++it;
  }
  if (s.quit && hwnd == 0 && in_range(msg::Quit, min, max)) {
    out = Message{};
    out.message = msg::Quit;
    out.wparam = static_cast<uint16_t>(s.quit_code);
    out.time = now_ms();
    if (remove) s.quit = false;
    return true;
  }
  if (s.windows_to_paint > 0 && in_range(msg::Paint, min, max)) {
    if (Handle h = find_paint(s.desktop, hwnd)) {
      out = Message{};
      out.hwnd = h;
      out.message = msg::Paint;
      out.time = now_ms();
      return true;
    }
  }
  if (in_range(msg::Timer, min, max) && due_timer(out, hwnd, remove)) return true;
  return false;
}

void wait_message() {
  UserState& s = state();
  // A paint counts only when some window can take it: the update area of a child whose
  // parent is minimised or hidden waits for the parent to come back, and must not keep a
  // caller from blocking (it would spin without ever asking for input).
  auto pending = [&] {
    return !s.queue.empty() || s.quit || (s.windows_to_paint > 0 && find_paint(s.desktop, 0) != 0) ||
           ms_to_next_timer(true) == 0;
  };
  if (pending()) return;
  for (int idle_spins = 0;;) {
    bool more = s.idle ? s.idle() : false;
    if (pending()) return;
    if (s.host) {
      s.last_host = std::chrono::steady_clock::now();
      s.host(true);
      caret_blink();
      if (pending()) return;
      continue;
    }
    // Without a host nothing can arrive except what the idle source brings. While it brings
    // nothing and a timer is set, the clock moves on to the timer: a headless run does not
    // sleep through the interval.
    if (int64_t left = ms_to_next_timer(false); left > 0) {
      s.skipped_ms += static_cast<uint32_t>(left);
      return;
    }
    // A source that has nothing more never makes a caller wait for ever.
    if (!more || ++idle_spins > 100000) {
      post_quit_message(0);
      return;
    }
  }
}

bool get_message(Message& out, Handle hwnd, uint16_t min, uint16_t max) {
  for (;;) {
    if (peek_message(out, hwnd, min, max, true)) return out.message != msg::Quit;
    wait_message();
  }
}

int32_t dispatch_message(const Message& m) {
  if (m.message == msg::Timer && m.lparam) {
    // A timer with a procedure calls it; it is still set (the timer was not killed) or the
    // message is dropped.
    auto proc = reinterpret_cast<TimerProc>(m.lparam);
    bool live = false;
    for (const Timer& t : state().timers) live = live || (t.hwnd == m.hwnd && t.id == m.wparam && t.proc == proc);
    if (live) proc(m.hwnd, m.message, m.wparam, m.time);
    return 0;
  }
  if (!m.hwnd) return 0;
  InputBeingHandled input(m);
  return deliver(m.hwnd, m.message, m.wparam, m.lparam, true);
}

uint32_t message_time() { return now_ms(); }

void set_idle_source(IdleSource src) { state().idle = src; }
void set_host_pump(HostPump p) {
  state().host = p;
  open_pump_gate();
}

bool pump_idle() {
  UserState& s = state();
  return !s.host && s.queue.empty() && !s.quit && s.windows_to_paint == 0 && s.timers.empty() &&
         !handle_table().has_removed();
}
void set_answer_sink(AnswerSink sink) { state().answer = sink; }
AnswerSink answer_sink() { return state().answer; }

}  // namespace zintar::platform::user
