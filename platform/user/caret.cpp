// The caret: one bar for the system, inverted on its window's client area.
#include "platform/gdi/gdi.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

void invert(Caret& c) {
  if (!win(c.hwnd)) return;
  Handle dc = get_dc(c.hwnd);
  if (!dc) return;
  gdi::invert_rect(dc, {c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height});
  release_dc(c.hwnd, dc);
  c.drawn = !c.drawn;
}

bool should_show(const Caret& c) { return c.hwnd && c.hidden == 0 && !c.blink_off && is_window_visible(c.hwnd); }

// Brings the pixels in line with the state.
void sync(Caret& c) {
  if (c.drawn != should_show(c)) invert(c);
}

void take_off(Caret& c) {
  if (c.drawn) invert(c);
}

// A painting window (or one of its ancestors') covers the caret of its children too.
bool covers(Handle painter, Handle caret_window) {
  return caret_window && (painter == caret_window || is_child(painter, caret_window));
}

}  // namespace

void caret_paint_begin(Handle hwnd) {
  Caret& c = state().caret;
  if (!covers(hwnd, c.hwnd)) return;
  ++c.painting;
  take_off(c);
}

void caret_paint_end(Handle hwnd) {
  Caret& c = state().caret;
  if (!covers(hwnd, c.hwnd) || c.painting == 0) return;
  if (--c.painting == 0) sync(c);
}

void caret_blink() {
  UserState& s = state();
  Caret& c = s.caret;
  if (!c.hwnd || c.hidden != 0 || c.painting) return;
  uint32_t now = now_ms();
  if (now - c.last_blink < c.blink_ms) return;
  c.last_blink = now;
  c.blink_off = !c.blink_off;
  sync(c);
}

void caret_window_gone(Handle hwnd) {
  Caret& c = state().caret;
  if (c.hwnd == hwnd) {
    // The window's pixels go with it: nothing to take off.
    uint32_t blink = c.blink_ms;
    c = Caret{};
    c.blink_ms = blink;
    c.painting = 0;
  }
}

}  // namespace detail

using namespace detail;

bool create_caret(Handle hwnd, int width, int height) {
  if (!win(hwnd)) return false;
  destroy_caret();
  Caret& c = state().caret;
  c.hwnd = hwnd;
  // Width or height 0 means the border width, as thin carets are drawn.
  c.width = width > 0 ? width : get_system_metrics(sm::CxBorder);
  c.height = height > 0 ? height : get_system_metrics(sm::CyBorder);
  c.pos = {0, 0};
  c.hidden = 1;
  c.drawn = false;
  c.blink_off = false;
  c.last_blink = now_ms();
  return true;
}

bool destroy_caret() {
  Caret& c = state().caret;
  if (!c.hwnd) return false;
  take_off(c);
  uint32_t blink = c.blink_ms;
  c = Caret{};
  c.blink_ms = blink;
  c.painting = 0;
  return true;
}

bool show_caret(Handle hwnd) {
  Caret& c = state().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return false;
  if (c.hidden > 0) --c.hidden;
  // A caret that comes back is seen at once, whatever phase its blinking was in.
  c.blink_off = false;
  c.last_blink = now_ms();
  if (!c.painting) sync(c);
  return true;
}

bool hide_caret(Handle hwnd) {
  Caret& c = state().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return false;
  ++c.hidden;
  take_off(c);
  return true;
}

bool set_caret_pos(int x, int y) {
  Caret& c = state().caret;
  if (!c.hwnd) return false;
  if (c.pos.x == x && c.pos.y == y) return true;
  bool was = c.drawn;
  take_off(c);
  c.pos = {x, y};
  if (was && !c.painting) sync(c);
  return true;
}

Point get_caret_pos() { return state().caret.pos; }
Handle caret_owner() { return state().caret.hwnd; }

void set_caret_blink_time(uint32_t ms) { state().caret.blink_ms = ms ? ms : 1; }
uint32_t get_caret_blink_time() { return state().caret.blink_ms; }

}  // namespace zintar::platform::user
