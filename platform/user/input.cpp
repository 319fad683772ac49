// Input: keys, characters and mouse events from the display backend or the scripted input,
// turned into queued messages for the focus window, the active window, the capture window or
// the window under the mouse.
#include <cstdlib>

#include "platform/host/recorder.h"
#include "platform/user/keyboard_layout.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace detail {
namespace {


// Posts the message and then completes the entry at the back of the queue, so it relies on
// post_message having just put the new message there.
void queue_input(Handle hwnd, uint16_t m, uint16_t wp, intptr_t lp, bool host_text = false) {
  post_message(hwnd, m, wp, lp);
  state().queue.back().host_text = host_text;
  state().queue.back().input_line = recorder().last_line();
}

// Walks from the window up to the first one that is not a child, so a control in a disabled dialog
// counts as disabled as well. A handle without a window gives true.
bool enabled_chain(Handle h) {
  for (Window* w = win(h); w; w = w->is_child() ? win(w->parent) : nullptr) {
    if (w->style & ws::Disabled) return false;
    if (!w->is_child()) break;
  }
  return true;
}

// Built from async_keys, the state as input arrives, because the flags go into a message that is
// only now being queued.
uint16_t mouse_keys() {
  const uint8_t* k = state().async_keys;
  uint16_t f = 0;
  if (k[vk::LButton] & 0x80) f |= kMkLButton;
  if (k[vk::RButton] & 0x80) f |= kMkRButton;
  if (k[vk::MButton] & 0x80) f |= kMkMButton;
  if (k[vk::Shift] & 0x80) f |= kMkShift;
  if (k[vk::Control] & 0x80) f |= kMkControl;
  return f;
}

// Where a mouse event goes: the capture window, else the window under the mouse with the
// part of it that was hit.
Handle mouse_target(Point pt, int& hit) {
  UserState& s = state();
  // With a capture there is no hit test: the event counts as being in the client area wherever the
  // pointer is.
  if (s.capture && win(s.capture)) {
    hit = ht::Client;
    return s.capture;
  }
  Handle h = window_from_point(pt);
  // A window that answers "transparent" (a group box) lets its parent have the event.
  for (int depth = 0; h && depth < 16; ++depth) {
    hit = send_message(h, msg::NcHitTest, 0, pack_point(pt));
    // The hit test runs the window's own procedure, which may have destroyed the window.
    if (!win(h)) return 0;
    if (hit != ht::Transparent) return h;
    Window* w = win(h);
    // A window that is not a child has nobody to pass the event to, so the walk ends without a
    // target.
    h = w->is_child() ? w->parent : 0;
  }
  return 0;
}

}  // namespace
}  // namespace detail

using namespace detail;

// Updates the live key state first, then queues a message. The state changes even when no window
// is there to receive the key.
void input_key(uint8_t k, bool down, bool host_text) {
  UserState& s = state();
  bool was_down = s.async_keys[k] & 0x80;
  if (down) {
    // Bit 0 is a toggle that flips on a fresh press only, so a held Caps Lock does not flicker
    // with auto-repeat. Bit 0x80 says the key is down.
    if (!was_down) s.async_keys[k] ^= 1;
    s.async_keys[k] |= 0x80;
  } else {
    s.async_keys[k] &= ~0x80;
  }
  bool alt = s.async_keys[vk::Menu] & 0x80, ctrl = s.async_keys[vk::Control] & 0x80;
  Handle target = s.focus && win(s.focus) ? s.focus : s.active;
  if (!target || !win(target)) return;
  // Alt makes a key a system key unless Ctrl is held too. The release of Alt has already cleared
  // its own bit above, so the test for vk::Menu is what keeps that release a system message.
  bool sys = (alt && !ctrl) || k == vk::F10 || k == vk::Menu || !s.focus;
  uint16_t m = sys ? (down ? msg::SysKeyDown : msg::SysKeyUp) : (down ? msg::KeyDown : msg::KeyUp);
  // The low part is a repeat count of 1, bit 29 is Alt, bit 30 says the key was down before, and
  // bit 31 marks a release. Without Alt, a first press gives 1, a repeat 0x40000001 and a release
  // 0xC0000001.
  uint32_t lp = 1;
  if (alt) lp |= 1u << 29;
  if (down) {
    if (was_down) lp |= 1u << 30;
  } else {
    lp |= (1u << 30) | (1u << 31);
  }
  queue_input(target, m, k, static_cast<int32_t>(lp), host_text);
}

// Queues a finished character with no key message before it; the key state is left alone.
void input_char(uint8_t ch) {
  UserState& s = state();
  Handle target = s.focus && win(s.focus) ? s.focus : s.active;
  if (!target || !win(target)) return;
  queue_input(target, msg::Char, ch, 1);
}

void input_mouse_move(Point pt) {
  pt = {clamp_coord(pt.x), clamp_coord(pt.y)};
  UserState& s = state();
  // The position is kept even when no enabled window takes the move.
  s.cursor = pt;
  int hit = ht::Nowhere;
  Handle h = mouse_target(pt, hit);
  if (!h || !enabled_chain(h)) return;
  uint16_t m;
  intptr_t lp;
  uint16_t wp;
  if (hit == ht::Client) {
    m = msg::MouseMove;
    wp = mouse_keys();
    lp = pack_point(screen_to_client(h, pt));
  } else {
    m = msg::NcMouseMove;
    wp = static_cast<uint16_t>(hit);
    lp = pack_point(pt);
  }
  // Moves that nobody has read yet are folded into the newest one.
  if (!s.queue.empty()) {
    Message& last = s.queue.back();
    // Only the last message is a candidate, so a move never jumps ahead of a click or key queued
    // after an earlier move. The folded message keeps the input line of the first move.
    if (last.hwnd == h && last.message == m) {
      last.wparam = wp;
      last.lparam = lp;
      last.pt = pt;
      last.time = now_ms();
      return;
    }
  }
  s.mouse_window = h;
  queue_input(h, m, wp, lp);
}

// Works in a fixed order: live state, target, activation, double click, then the queue. The button
// number picks the row of the tables; the column is 0 for down, 1 for up and 2 for a double click.
void input_mouse_button(int button, bool down, Point pt) {
  UserState& s = state();
  static constexpr uint8_t kKeys[3] = {vk::LButton, vk::RButton, vk::MButton};
  static constexpr uint16_t kClient[3][3] = {{msg::LButtonDown, msg::LButtonUp, msg::LButtonDblClk},
                                             {msg::RButtonDown, msg::RButtonUp, msg::RButtonDblClk},
                                             {msg::MButtonDown, msg::MButtonUp, msg::MButtonDblClk}};
  static constexpr uint16_t kNc[3][3] = {{msg::NcLButtonDown, msg::NcLButtonUp, msg::NcLButtonDblClk},
                                         {msg::NcRButtonDown, msg::NcRButtonUp, msg::NcRButtonDblClk},
                                         {0x00A7, 0x00A8, 0x00A9}};
  if (button < 0 || button > 2) return;
  pt = {clamp_coord(pt.x), clamp_coord(pt.y)};
  s.cursor = pt;
  if (down) s.async_keys[kKeys[button]] |= 0x80;
  else s.async_keys[kKeys[button]] &= ~0x80;
  int hit = ht::Nowhere;
  Handle h = mouse_target(pt, hit);
  if (!h) return;
  if (!enabled_chain(h)) {
    // A window disabled by a modal box hands the click to the box.
    if (down) {
      // Looks for a visible, enabled window owned by the disabled one's top-level window and
      // brings it forward. The click itself is dropped.
      Handle top = get_top_level(h);
      for (Handle o : top_level_windows())
        if (Window* ow = win(o); ow && ow->owner == top && ow->visible() && enabled_chain(o)) {
          set_active_window(o);
          break;
        }
    }
    return;
  }
  if (down && !s.capture) {
    Handle top = get_top_level(h);
    if (top != s.active && top != s.desktop) {
      // The answer decides two things: 1 activates and lets the click through, 2 activates and
      // drops it, 3 only lets it through, and 4 does neither.
      int32_t r = send_message(h, msg::MouseActivate, top, make_long(static_cast<uint16_t>(hit), kClient[button][0]));
      if (r != 3 && r != 4) set_active_window(top);  // not "no activation"
      if (r == 2 || r == 4) return;                   // "and eat the click"
      // The question or the activation may have destroyed the target.
      if (!win(h)) return;
    }
  }
  int kind = down ? 0 : 1;
  // The frame, caption and boxes take double clicks whatever the class style; the client
  // area only with the double-click style.
  if (down) {
    uint32_t t = now_ms();
    bool dbl = s.click_window == h && s.click_button == button && t - s.click_time <= kDoubleClickMs &&
               std::abs(pt.x - s.click_pt.x) <= 4 && std::abs(pt.y - s.click_pt.y) <= 4 &&
               (hit != ht::Client || (class_style(h) & cs::DblClks));
    if (dbl) {
      kind = 2;
      // Forgetting the window makes a third quick press start a new pair instead of giving another
      // double click.
      s.click_window = 0;
    } else {
      s.click_window = h;
      s.click_button = button;
      s.click_time = t;
      s.click_pt = pt;
    }
  }
  // Client messages carry the key flags and client coordinates; frame messages carry the hit code
  // and screen coordinates.
  if (hit == ht::Client)
    queue_input(h, kClient[button][kind], mouse_keys(), pack_point(screen_to_client(h, pt)));
  else
    queue_input(h, kNc[button][kind], static_cast<uint16_t>(hit), pack_point(pt));
}

// Reads the table that key_state_of_message advances one message at a time, so the answer can lag
// behind the live state. A key that is down makes the result negative; bit 0 is the toggle.
int16_t get_key_state(uint8_t k) {
  uint8_t v = state().keys[k];
  return static_cast<int16_t>(((v & 0x80) ? 0x8000 : 0) | (v & 1));
}

// Same packing, but from the table the input functions change before they queue anything.
int16_t get_async_key_state(uint8_t k) {
  uint8_t v = state().async_keys[k];
  return static_cast<int16_t>(((v & 0x80) ? 0x8000 : 0) | (v & 1));
}

namespace detail {

// Applies one message to the table behind get_key_state. Client double clicks count as presses
// because input_mouse_button queues them in place of the second button-down.
void key_state_of_message(const Message& m) {
  UserState& s = state();
  uint8_t* k = s.keys;
  auto set = [&](uint8_t key, bool down) {
    if (down) {
      if (!(k[key] & 0x80)) k[key] ^= 1;
      k[key] |= 0x80;
    } else {
      k[key] &= ~0x80;
    }
  };
  switch (m.message) {
    case msg::KeyDown:
    case msg::SysKeyDown: set(static_cast<uint8_t>(m.wparam), true); break;
    case msg::KeyUp:
    case msg::SysKeyUp: set(static_cast<uint8_t>(m.wparam), false); break;
    case msg::LButtonDown: case msg::NcLButtonDown: case msg::LButtonDblClk: set(vk::LButton, true); break;
    case msg::LButtonUp: case msg::NcLButtonUp: set(vk::LButton, false); break;
    case msg::RButtonDown: case msg::NcRButtonDown: case msg::RButtonDblClk: set(vk::RButton, true); break;
    case msg::RButtonUp: case msg::NcRButtonUp: set(vk::RButton, false); break;
    default: break;
  }
}

}  // namespace detail

void get_keyboard_state(uint8_t out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = state().keys[i];
}

void set_keyboard_state(const uint8_t in[256]) {
  // Both tables are written, so get_key_state and get_async_key_state agree until the next input.
  for (int i = 0; i < 256; ++i) state().keys[i] = state().async_keys[i] = in[i];
}

Point get_cursor_pos() { return state().cursor; }

bool translate_message(const Message& m) {
  if (m.message != msg::KeyDown && m.message != msg::SysKeyDown) return false;
  const uint8_t* k = state().keys;
  uint8_t key = static_cast<uint8_t>(m.wparam);
  // Shift and Ctrl count while held; Caps Lock counts by its toggle bit.
  bool shift = k[vk::Shift] & 0x80, ctrl = k[vk::Control] & 0x80, caps = k[vk::Capital] & 1;
  if (m.host_text && !ctrl) {
    // The host sends the text of printable keys itself.
    if (key != vk::Return && key != vk::Back && key != vk::Tab && key != vk::Escape && key != vk::Cancel) return false;
  }
  int ch = key_char(key, shift, ctrl, caps);
  if (ch < 0) return false;
  // The copy keeps the key message's window, time and position.
  Message c = m;
  c.message = m.message == msg::KeyDown ? msg::Char : msg::SysChar;
  c.wparam = static_cast<uint16_t>(ch);
  c.host_text = false;
  // The character is the very next message.
  state().queue.push_front(c);
  open_pump_gate();
  return true;
}

}  // namespace zintar::platform::user
