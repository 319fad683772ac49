// The input focus, the active window and the mouse capture.
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

bool eligible(Handle h) {
  Window* w = win(h);
  return w && !w->destroying && !(w->style & ws::Disabled) && is_window_visible(h);
}

// Owned windows stay above their owner.
void raise_with_owned(Handle h) {
  set_window_pos(h, kHwndTop, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoActivate);
  std::vector<Handle> owned;
  for (Handle o : top_level_windows())
    if (Window* ow = win(o); ow && ow->owner == h && ow->visible()) owned.push_back(o);
  // Each call puts its window above the last one raised, so the walk runs backwards: with A and B
  // collected in that order, B is raised first and A ends topmost.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    set_window_pos(*it, kHwndTop, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoActivate);
}

// Tells a window it is no longer the active one (`next` is the one that will be).
void deactivate(Handle old, Handle next) {
  if (!old || !win(old)) return;
  send_message(old, msg::NcActivate, 0);
  send_message(old, msg::Activate, kWaInactive, make_long(next, is_iconic(old) ? 1 : 0));
}

}  // namespace

void activate_on_show(Handle h) {
  if (!eligible(h)) return;
  set_active_window(h);
  // A window that stayed active while it was minimised has no focus; shown again, it takes
  // the focus as its activation would have given it.
  UserState& s = state();
  if (s.active == h && !is_iconic(h) && get_top_level(s.focus) != h) set_focus(h);
}

void focus_gone(Handle h) {
  UserState& s = state();
  if (s.capture == h || is_child(h, s.capture)) s.capture = 0;
  if (s.focus == h || is_child(h, s.focus)) {
    Window* w = win(h);
    Handle to = 0;
    // Focus lost inside a child passes to its top-level window if that one is eligible; when a
    // top-level window itself goes, the focus is first dropped to 0.
    if (w && w->is_child()) {
      Handle top = get_top_level(h);
      if (eligible(top) && !win(top)->destroying) to = top;
    }
    set_focus(to);
  }
  if (s.active == h) {
    Window* w = win(h);
    Handle next = 0;
    if (w && eligible(w->owner)) next = w->owner;
    if (!next)
      for (Handle o : top_level_windows())
        if (o != h && eligible(o)) {
          next = o;
          break;
        }
    deactivate(h, next);
    // Cleared first, so that set_active_window() finds no old window and does not send h its
    // deactivation a second time.
    s.active = 0;
    if (next) set_active_window(next);
  }
}

}  // namespace detail

using namespace detail;

Handle set_focus(Handle h) {
  UserState& s = state();
  Handle old = s.focus;
  if (h == old) return old;
  if (h) {
    if (!eligible(h)) return 0;
    Handle top = get_top_level(h);
    if (top != s.active) {
      set_active_window(top);
      // The activation messages run window code that may already have given h the focus; that
      // nested call has then sent the focus messages itself.
      if (s.focus == h) return old;
    }
    // Checked again because those handlers may also have hidden, disabled or destroyed h.
    if (!eligible(h)) return 0;
  }
  // Read afresh, since activation may have cleared the focus and sent KillFocus already; `old` is
  // kept for the return value.
  Handle prev = s.focus;
  s.focus = h;
  if (prev && win(prev)) send_message(prev, msg::KillFocus, h);
  // A KillFocus handler can move the focus elsewhere, and h is then not told that it has it.
  if (s.focus == h && h && win(h)) send_message(h, msg::SetFocus, prev);
  return old;
}

Handle get_focus() {
  Handle f = state().focus;
  return win(f) ? f : 0;
}

Handle set_active_window(Handle h) {
  UserState& s = state();
  Handle old = s.active;
  if (h == old) return old;
  if (h) {
    Window* w = win(h);
    if (!w || w->is_child() || !eligible(h)) return 0;
  }
  deactivate(old, h);
  s.active = h;
  if (s.focus && get_top_level(s.focus) != h) {
    Handle f = s.focus;
    // Cleared before the message goes out, so a handler that calls get_focus() gets 0.
    s.focus = 0;
    if (win(f)) send_message(f, msg::KillFocus, 0);
  }
  if (h && win(h)) {
    raise_with_owned(h);
    send_message(h, msg::NcActivate, 1);
    // Skipped if the NcActivate handler made another window active.
    if (s.active == h) send_message(h, msg::Activate, kWaActive, make_long(old, is_iconic(h) ? 1 : 0));
  }
  return old;
}

Handle get_active_window() {
  Handle a = state().active;
  return win(a) ? a : 0;
}

Handle set_capture(Handle h) {
  UserState& s = state();
  Handle old = s.capture;
  s.capture = win(h) ? h : 0;
  return old;
}

void release_capture() { state().capture = 0; }

Handle get_capture() {
  Handle c = state().capture;
  return win(c) ? c : 0;
}

}  // namespace zintar::platform::user
