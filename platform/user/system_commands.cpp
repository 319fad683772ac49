// System commands: closing, minimising, maximising, restoring, the keyboard menu, and the
// loop that moves or sizes a window with the mouse or the arrow keys.
#include <algorithm>

#include "platform/user/menu.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace detail {
namespace {

// Moves (hit = caption) or sizes (hit = an edge or corner) a window: an outline follows the
// mouse until the button goes up or Enter is pressed; Escape gives up. The window takes its
// new place only at the end.
void move_size_loop(Handle h, int hit, Point start, bool by_keyboard) {
  Window* w = win(h);
  // A maximised window can be neither moved nor sized, so the loop ends here before it takes the
  // capture.
  if (!w || w->show == ShowState::Maximized) return;
  MinMaxInfo mmi{};
  send_message(h, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mmi));
  // The message runs the window's own procedure, which may destroy the window, so the pointer is
  // fetched again before it is used.
  if (!(w = win(h))) return;
  def_window_proc(h, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mmi));
  // A floor of one pixel keeps the clamps below from letting an edge meet or cross the opposite
  // one.
  int min_w = std::max(mmi.min_track_size.x, 1), min_h = std::max(mmi.min_track_size.y, 1);
  Rect orig = w->rect, cur = orig;
  bool moving = hit == ht::Caption;
  // The rectangle is worked out from orig and the whole distance since start, not from the
  // previous step, so clamped steps leave no error behind when the mouse comes back.
  auto track_to = [&](Point p) {
    int dx = p.x - start.x, dy = p.y - start.y;
    Rect r = orig;
    if (moving) {
      r = orig.offset(dx, dy);
    } else {
      bool left = hit == ht::Left || hit == ht::TopLeft || hit == ht::BottomLeft;
      bool right = hit == ht::Right || hit == ht::TopRight || hit == ht::BottomRight;
      bool top = hit == ht::Top || hit == ht::TopLeft || hit == ht::TopRight;
      bool bottom = hit == ht::Bottom || hit == ht::BottomLeft || hit == ht::BottomRight;
      // The dragged edge stops where the minimum size is reached and the opposite edge stays put.
      // With left 100, right 300 and min_w 100, a dx of 150 gives min(250, 200) = 200.
      if (left) r.left = std::min(orig.left + dx, orig.right - min_w);
      if (right) r.right = std::max(orig.right + dx, orig.left + min_w);
      if (top) r.top = std::min(orig.top + dy, orig.bottom - min_h);
      if (bottom) r.bottom = std::max(orig.bottom + dy, orig.top + min_h);
    }
    cur = r;
    set_tracking_frame(cur);
  };
  set_capture(h);
  set_tracking_frame(cur);
  Point mouse = start;
  bool apply = false, done = false;
  Message m;
  while (!done) {
    // Dispatched messages can destroy the window or move the capture elsewhere. Either one ends
    // the loop with apply still false, so the window keeps its place.
    if (!win(h) || get_capture() != h) break;
    if (!get_message(m)) {
      // The quit message has been taken from the queue here, so it is posted again with its exit
      // code for the outer message loop to see.
      post_quit_message(m.wparam);
      break;
    }
    switch (m.message) {
      case msg::MouseMove:
        mouse = m.pt;
        track_to(mouse);
        break;
      case msg::LButtonUp:
        mouse = m.pt;
        track_to(mouse);
        apply = done = true;
        break;
      case msg::LButtonDown:
        // In a keyboard move a click accepts the position. In a mouse drag the button release does
        // that, so a press is ignored.
        if (by_keyboard) {
          apply = done = true;
        }
        break;
      case msg::KeyDown: {
        int step = 8;
        switch (m.wparam) {
          case vk::Escape: done = true; break;
          case vk::Return: apply = done = true; break;
          // The arrow keys shift a notional mouse point by 8 pixels and go through the same
          // tracking as real mouse movement, so both can be mixed in one move.
          case vk::Left: mouse.x -= step; track_to(mouse); break;
          case vk::Right: mouse.x += step; track_to(mouse); break;
          case vk::Up: mouse.y -= step; track_to(mouse); break;
          case vk::Down: mouse.y += step; track_to(mouse); break;
          default: break;
        }
        break;
      }
      case msg::KeyUp:
      case msg::Char:
        break;
      default:
        // Other messages still reach their windows, so painting goes on during the loop.
        dispatch_message(m);
        break;
    }
  }
  set_tracking_frame({});
  // The capture may already belong to another window, which must not lose it here.
  if (get_capture() == h) release_capture();
  if (apply && win(h) && cur != orig) {
    Window* ww = win(h);
    // The tracked rectangles and the position call use different origins for a child window, so
    // only the difference is carried over: a window at 10, 20 in its parent dragged 30 to the
    // right goes to 40, 20.
    Rect in_parent = window_area_in_parent(*ww).offset(cur.left - orig.left, cur.top - orig.top);
    set_window_pos(h, 0, in_parent.left, in_parent.top, cur.width(), cur.height(), swp::NoZOrder | swp::NoActivate);
  }
}

}  // namespace

// The low four bits of cmd carry a detail, such as the edge to size, and are masked off to choose
// the command. For a mouse move or size pt is the starting point; for the keyboard menu it holds a
// character instead. The result is 0 in every case.
int32_t system_command(Handle h, uint16_t cmd, Point pt) {
  Window* w = win(h);
  if (!w) return 0;
  switch (cmd & 0xFFF0) {
    case sc::Close:
      if (!(w->cls && (w->cls->style & cs::NoClose))) send_message(h, msg::Close);
      break;
    case sc::Minimize: show_window(h, sw::Minimize); break;
    case sc::Maximize: show_window(h, sw::ShowMaximized); break;
    case sc::Restore: show_window(h, sw::Restore); break;
    case sc::Move: {
      bool keyboard = (cmd & 0x0F) == 0;
      // Without a mouse position the drag starts from a point inside the top of the window; only
      // the distance from it matters.
      Point start = keyboard ? Point{(w->rect.left + w->rect.right) / 2, w->rect.top + 10} : pt;
      move_size_loop(h, ht::Caption, start, keyboard);
      break;
    }
    case sc::Size: {
      int code = cmd & 0x0F;
      bool keyboard = code == 0;
      // Detail codes count from 1 in the order of the hit codes, so 1 gives ht::Left and 2 the
      // code after it. Code 0 means the keyboard, which sizes from the bottom right corner.
      int hit = keyboard ? ht::BottomRight : ht::Left + code - 1;
      Point start = keyboard ? Point{w->rect.right, w->rect.bottom} : pt;
      move_size_loop(h, hit, start, keyboard);
      break;
    }
    case sc::KeyMenu: {
      // The short form of the menu: Alt+Space or Alt+letter, or Alt alone (menu bar).
      int ch = static_cast<int>(pt.x) | (pt.y << 16);
      if (ch == ' ' && (w->style & ws::SysMenu)) {
        track_system_menu(h, true);
      } else if (get_menu(h)) {
        auto* bar = handle_table().get<MenuObject>(get_menu(h));
        // The first item is the fallback when no character is given or no mnemonic matches; -1
        // keeps an empty bar from being tracked.
        int item = bar && !bar->items.empty() ? 0 : -1;
        if (ch && bar) {
          for (size_t i = 0; i < bar->items.size(); ++i) {
            const std::string& t = bar->items[i].text;
            // Comparing k + 1 with the size keeps empty text out of the loop, where size() - 1
            // would wrap round. In "&File" the letter after the mark matches both f and F.
            for (size_t k = 0; k + 1 < t.size(); ++k)
              if (t[k] == '&' && t[k + 1] != '&' && std::toupper(static_cast<unsigned char>(t[k + 1])) == std::toupper(ch)) {
                item = static_cast<int>(i);
                break;
              }
          }
        }
        if (item >= 0) track_menu_bar(h, item, true);
      }
      break;
    }
    case sc::MouseMenu:
      track_system_menu(h, false);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace detail
}  // namespace zintar::platform::user
