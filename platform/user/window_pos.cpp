// Window rectangles, coordinates, moving, sizing, Z order, showing, minimising and
// maximising.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {

// Window rectangles are kept in screen coordinates. For a child this gives the position as
// set_window_pos takes it, relative to the parent's client area: with that area at (100, 50), a
// child whose rectangle starts at (130, 70) yields (30, 20).
Rect window_area_in_parent(const Window& w) {
  Window* p = win(w.parent);
  if (!p || !w.is_child()) return w.rect;
  return w.rect.offset(-p->client.left, -p->client.top);
}

void recompute_client(Window& w) {
  Rect r = w.rect;
  // The window procedure turns the copy of the window rectangle into the client rectangle. It may
  // also destroy the window, so w must not be used after the message and the handle is looked up
  // again.
  send_message(w.handle, msg::NcCalcSize, 0, reinterpret_cast<intptr_t>(&r));
  if (Window* again = win(w.handle)) {
    // A frame larger than the window leaves an empty client area at its top left.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    again->client = r;
  }
}

void nc_calc_size(Handle h) {
  if (Window* w = win(h)) recompute_client(*w);
}

void resize_surface(Window& w) {
  // create_window gives a surface only to windows without the child style, so for children there
  // is nothing to resize.
  if (!w.surface) return;
  // A window keeps at most 4096 x 4096 of its pixels (a huge window costs no more memory
  // than that); what lies beyond is drawn nowhere, as on a screen that ends there.
  int cw = std::min(w.rect.width(), kMaxSurfaceSide), ch = std::min(w.rect.height(), kMaxSurfaceSide);
  w.surface->resize(cw, ch, gdi::pixel_of(get_sys_color(color::Background)));
}

namespace {

// Since every rectangle is in screen coordinates, a parent's shift has to be applied to its whole
// subtree. Sizes stay the same and no messages are sent.
void move_descendants(Window& w, int dx, int dy) {
  for (Handle c : w.children) {
    Window* cw = win(c);
    if (!cw) continue;
    cw->rect = cw->rect.offset(dx, dy);
    cw->client = cw->client.offset(dx, dy);
    move_descendants(*cw, dx, dy);
  }
}

// The front of the parent's list is the top of the Z order. With children A, B, C, placing C after
// A gives A, C, B; an "after" that is not in the list puts the window in front.
void restack(Window& w, Handle after) {
  Window* p = win(w.parent);
  if (!p) return;
  auto& c = p->children;
  // Taken out first so that the handle never stands in the list twice. If "after" is the window
  // itself it is no longer found, and the window goes to the front.
  c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
  if (after == kHwndBottom) {
    c.push_back(w.handle);
  } else {
    auto it = std::find(c.begin(), c.end(), after);
    c.insert(it == c.end() ? c.begin() : it + 1, w.handle);
  }
}

// Erases now what a change uncovered, so the window shows its background at once; the
// paint itself comes later through the queue.
void erase_now(Handle h) {
  Window* w = win(h);
  if (!w || !w->update_erase || w->update.empty() || !is_window_visible(h)) return;
  // Cleared before the message, so that a handler which leads back here does not erase the same
  // area a second time.
  w->update_erase = false;
  Handle dc = get_dc(h);
  Rect r = w->update;
  // Limits the erasing to the update area. The clip is lifted again before the DC is released, so
  // that it does not outlast this message.
  gdi::set_paint_clip(dc, &r);
  send_message(h, msg::EraseBkgnd, dc);
  gdi::set_paint_clip(dc, nullptr);
  release_dc(h, dc);
  // The handler may have destroyed the window, hence the new lookup. The children are walked in a
  // copy of the list because their handlers can change the original.
  if ((w = win(h)))
    for (Handle c : std::vector<Handle>(w->children)) erase_now(c);
}

Rect minimized_rect(const Window& w) {
  Size scr = state().screen;
  int slot = 0;
  // Counts the other minimised windows to find the next place in the row. With two of them and a
  // screen 480 high, x is 16 + 2 * 80 = 176 and the result is {176, 416, 208, 448}.
  for (Handle o : top_level_windows())
    if (Window* ow = win(o); ow && ow != &w && ow->show == ShowState::Minimized) ++slot;
  int x = 16 + slot * 80;
  return {x, scr.cy - 64, x + 32, scr.cy - 32};
}

Rect maximized_rect(const Window& w) {
  Size scr = state().screen;
  int b = 0;
  if (w.style & ws::ThickFrame) b = get_system_metrics(sm::CxFrame);
  else if (w.style & ws::Border) b = get_system_metrics(sm::CxBorder);
  // Puts the frame just outside the screen: a frame of 4 on a 640 x 480 screen gives {-4, -4, 644,
  // 484}.
  return {-b, -b, scr.cx + b, scr.cy + b};
}

}  // namespace

void invalidate_area_of(Handle parent, const Rect& screen_area) {
  Window* p = win(parent);
  if (!p) return;
  // Cut to the parent's client area while both are still in screen coordinates, then shifted,
  // because invalidate_rect takes client coordinates.
  Rect r = screen_area.intersect(p->client).offset(-p->client.left, -p->client.top);
  if (!r.empty()) invalidate_rect(parent, &r, true);
}

}  // namespace detail

using namespace detail;

Rect get_window_rect(Handle h) {
  Window* w = win(h);
  return w ? w->rect : Rect{};
}

Rect get_client_rect(Handle h) {
  Window* w = win(h);
  return w ? Rect{0, 0, w->client.width(), w->client.height()} : Rect{};
}

// An invalid handle gives the point back unchanged, here and in screen_to_client.
Point client_to_screen(Handle h, Point p) {
  Window* w = win(h);
  return w ? Point{sat_add(p.x, w->client.left), sat_add(p.y, w->client.top)} : p;
}

Point screen_to_client(Handle h, Point p) {
  Window* w = win(h);
  return w ? Point{sat_sub(p.x, w->client.left), sat_sub(p.y, w->client.top)} : p;
}

// The one path for moving, sizing, restacking, showing and hiding. x and y are relative to the
// parent's client area for a child and to the screen otherwise. Messages sent on the way may
// destroy the window, so w is looked up again after them, and false is returned once it is gone.
bool set_window_pos(Handle h, Handle after, int x, int y, int cx, int cy, unsigned flags) {
  Window* w = win(h);
  if (!w || h == state().desktop) return false;
  WindowPos wp{h, after, x, y, cx, cy, flags};
  // In the same coordinates as x and y, so that NoMove and NoSize can fill in the current values
  // and the rest needs no special case.
  Rect cur = window_area_in_parent(*w);
  if (flags & swp::NoMove) {
    wp.x = cur.left;
    wp.y = cur.top;
  }
  if (flags & swp::NoSize) {
    wp.cx = cur.width();
    wp.cy = cur.height();
  }
  // The handler may change any field of wp, the flags included, which is why flags is read back
  // from it afterwards.
  send_message(h, msg::WindowPosChanging, 0, reinterpret_cast<intptr_t>(&wp));
  if (!(w = win(h))) return false;
  flags = wp.flags;
  // Positions and sizes are 16-bit values of the window system: whatever is asked for, and
  // whatever a handler of the message made of it, is kept in that range.
  wp.x = clamp_coord(wp.x);
  wp.y = clamp_coord(wp.y);
  wp.cx = std::clamp(wp.cx, 0, kCoordMax);
  wp.cy = std::clamp(wp.cy, 0, kCoordMax);

  bool top_level = !w->is_child();
  Rect old_rect = w->rect, old_client = w->client;
  bool was_visible = is_window_visible(h);
  Window* p = win(w->parent);
  // Turns parent coordinates into screen coordinates: a child asked to stand at (10, 20) in a
  // parent whose client area starts at (100, 50) lands at (110, 70).
  Point org = (w->is_child() && p) ? Point{p->client.left, p->client.top} : Point{0, 0};
  Point at{sat_add(wp.x, org.x), sat_add(wp.y, org.y)};
  Rect nr{at.x, at.y, sat_add(at.x, wp.cx), sat_add(at.y, wp.cy)};
  bool moved = nr.left != old_rect.left || nr.top != old_rect.top;
  bool sized = nr.width() != old_rect.width() || nr.height() != old_rect.height();
  // Must be stored before recompute_client, which derives the client area from it.
  w->rect = nr;
  if (sized || moved || (flags & swp::FrameChanged)) {
    recompute_client(*w);
    if (!(w = win(h))) return false;
  }
  // Children follow the client area, not the window: if only the frame changes and the client
  // origin moves down by 20, they move down by 20 as well.
  int dx = w->client.left - old_client.left, dy = w->client.top - old_client.top;
  if (dx || dy) move_descendants(*w, dx, dy);
  if (!(flags & swp::NoZOrder)) restack(*w, wp.insert_after);
  if (flags & swp::ShowWindow) w->style |= ws::Visible;
  if (flags & swp::HideWindow) w->style &= ~ws::Visible;
  if (sized) resize_surface(*w);
  bool now_visible = is_window_visible(h);
  // Both take the ancestors into account. A child that gets its Visible bit under a hidden parent
  // does not count as shown and is not painted.
  bool shown = now_visible && !was_visible, hidden = was_visible && !now_visible;
  bool client_sized = w->client.width() != old_client.width() || w->client.height() != old_client.height();

  if (hidden) {
    // A hidden window paints nothing; it is repainted in full when shown again.
    paint_count_changed(*w, !w->update.empty() || w->internal_paint, false);
    // Cleared only after paint_count_changed has been told whether something was waiting to be
    // painted.
    w->update = {};
    w->internal_paint = false;
  }
  if (!(flags & swp::NoRedraw)) {
    if (!top_level && (hidden || (was_visible && (moved || sized)))) invalidate_area_of(w->parent, old_rect);
    if (now_visible) {
      if (shown || sized || moved || (flags & swp::FrameChanged)) redraw_frame(h);
      if (!(w = win(h))) return false;
      uint32_t cst = w->cls ? w->cls->style : 0;
      Rect cl = get_client_rect(h);
      // Everything is repainted when the window appears, when a child moves, or when the class
      // asks for it on a size change. A top-level window that only moved keeps its pixels in its
      // own surface and needs no new client painting.
      if (shown || (!top_level && moved) || (client_sized && (cst & (cs::HRedraw | cs::VRedraw)))) {
        invalidate_rect(h, nullptr, true);
      } else if (client_sized) {
        // Only what the new size uncovered.
        if (cl.width() > old_client.width()) {
          // When the client area grows from 200 x 100 to 250 x 120, this strip is {200, 0, 250,
          // 120} and the one below is {0, 100, 250, 120}.
          Rect r{old_client.width(), 0, cl.width(), cl.height()};
          invalidate_rect(h, &r, true);
        }
        if (cl.height() > old_client.height()) {
          Rect r{0, old_client.height(), cl.width(), cl.height()};
          invalidate_rect(h, &r, true);
        }
      }
      // Has to follow the invalidating above, which sets up the area that is erased here.
      erase_now(h);
    }
  }
  if (top_level && (moved || sized || shown || hidden || !(flags & swp::NoZOrder))) gdi::Surface::note_screen_change();
  if (!win(h)) return false;
  // Sent last, when rectangles, style and Z order are final; wp holds the values after clamping.
  send_message(h, msg::WindowPosChanged, 0, reinterpret_cast<intptr_t>(&wp));
  return true;
}

bool move_window(Handle h, int x, int y, int width, int height, bool repaint) {
  // The 0 given for the Z order has no effect, because NoZOrder skips the restacking.
  return set_window_pos(h, 0, x, y, width, height, swp::NoZOrder | swp::NoActivate | (repaint ? 0u : swp::NoRedraw));
}

bool bring_window_to_top(Handle h) {
  return set_window_pos(h, kHwndTop, 0, 0, 0, 0, swp::NoMove | swp::NoSize);
}

// Returns whether the window was visible before, not whether the call succeeded. This goes by the
// window's own Visible bit, so a child under a hidden parent can still count as visible.
bool show_window(Handle h, int cmd) {
  Window* w = win(h);
  if (!w || h == state().desktop) return false;
  bool was_visible = w->visible();
  bool top = !w->is_child();
  unsigned base = swp::NoZOrder | swp::NoActivate;
  auto go = [&](const Rect& parent_rect, unsigned extra) {
    set_window_pos(h, 0, parent_rect.left, parent_rect.top, parent_rect.width(), parent_rect.height(), base | extra);
  };
  bool activate = false;
  switch (cmd) {
    case sw::Hide: {
      if (!was_visible) return false;
      send_message(h, msg::ShowWindow, 0);
      if (!win(h)) return was_visible;
      // Noted before hiding and focus_gone, either of which may change the active window.
      bool was_active = state().active == h;
      set_window_pos(h, 0, 0, 0, 0, 0, base | swp::NoMove | swp::NoSize | swp::HideWindow);
      focus_gone(h);
      if (was_active) {
        state().active = 0;
        // The activation passes to the topmost other window that is visible and enabled. If there
        // is none, no window is active.
        for (Handle o : top_level_windows())
          if (o != h && is_window_visible(o) && is_window_enabled(o)) {
            set_active_window(o);
            break;
          }
      }
      return was_visible;
    }
    case sw::ShowMinimized:
    case sw::Minimize:
    case sw::ShowMinNoActive: {
      // Children are not minimised or maximised: the command ends here without a change.
      if (!top) break;
      if (!was_visible) send_message(h, msg::ShowWindow, 1);
      if (!(w = win(h))) return was_visible;
      // Saved only from the normal state. When a maximised window is minimised, the earlier
      // rectangle stays, so restoring does not bring back the maximised size.
      if (w->show == ShowState::Normal) w->normal_rect = window_area_in_parent(*w);
      if (w->show != ShowState::Minimized) {
        w->show = ShowState::Minimized;
        w->style = (w->style | ws::Minimize) & ~ws::Maximize;
        go(minimized_rect(*w), swp::ShowWindow | swp::FrameChanged);
      } else if (!was_visible) {
        // Already minimised but hidden: it reappears where it was, without being given a new place
        // in the row.
        set_window_pos(h, 0, 0, 0, 0, 0, base | swp::NoMove | swp::NoSize | swp::ShowWindow);
      }
      if (cmd == sw::ShowMinimized) activate = true;
      else if (state().active == h) set_focus(0);
      break;
    }
    case sw::ShowMaximized: {
      if (!top) break;
      if (!was_visible) send_message(h, msg::ShowWindow, 1);
      if (!(w = win(h))) return was_visible;
      if (w->show == ShowState::Normal) w->normal_rect = window_area_in_parent(*w);
      MinMaxInfo mmi{};
      send_message(h, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mmi));
      if (!(w = win(h))) return was_visible;
      w->show = ShowState::Maximized;
      w->style = (w->style | ws::Maximize) & ~ws::Minimize;
      go(maximized_rect(*w), swp::ShowWindow | swp::FrameChanged);
      activate = true;
      break;
    }
    case sw::ShowNormal:
    case sw::Restore:
    case sw::ShowNoActivate: {
      if (!was_visible) send_message(h, msg::ShowWindow, 1);
      if (!(w = win(h))) return was_visible;
      // normal_rect is used only when leaving the minimised or maximised state. Otherwise the
      // window is shown where it stands, so an ordinary show does not undo a later move.
      if (top && w->show != ShowState::Normal) {
        w->show = ShowState::Normal;
        w->style &= ~(ws::Minimize | ws::Maximize);
        go(w->normal_rect, swp::ShowWindow | swp::FrameChanged);
      } else {
        set_window_pos(h, 0, 0, 0, 0, 0, base | swp::NoMove | swp::NoSize | swp::ShowWindow);
      }
      activate = cmd != sw::ShowNoActivate;
      break;
    }
    case sw::Show:
    case sw::ShowNA:
    default: {
      if (!was_visible) send_message(h, msg::ShowWindow, 1);
      if (!win(h)) return was_visible;
      set_window_pos(h, 0, 0, 0, 0, 0, base | swp::NoMove | swp::NoSize | swp::ShowWindow);
      activate = cmd == sw::Show;
      break;
    }
  }
  // Reached by the commands that leave the switch with break. Hiding returns earlier, and the
  // handle is checked again because the messages above may have ended the window.
  if (activate && top && win(h)) activate_on_show(h);
  return was_visible;
}

bool is_iconic(Handle h) {
  Window* w = win(h);
  return w && w->show == ShowState::Minimized;
}

bool is_zoomed(Handle h) {
  Window* w = win(h);
  return w && w->show == ShowState::Maximized;
}

Handle child_window_from_point(Handle parent, Point client) {
  Window* p = win(parent);
  if (!p) return 0;
  // The children's rectangles are in screen coordinates, so the point is brought there before
  // comparing.
  Point s{client.x + p->client.left, client.y + p->client.top};
  // The list runs from top to bottom, so where siblings overlap the upper one is found. Only
  // direct children are looked at.
  for (Handle c : p->children)
    if (Window* cw = win(c); cw && cw->visible() && cw->rect.contains(s)) return c;
  return p->client.contains(s) || p->rect.contains(s) ? parent : 0;
}

Handle window_from_point(Point pt) {
  for (Handle t : top_level_windows()) {
    Window* w = win(t);
    if (!w || !w->visible() || !w->rect.contains(pt)) continue;
    Handle cur = t;
    // Goes one level deeper each round, to the topmost visible child under the point, and stops
    // where no child holds it.
    for (;;) {
      Window* cw = win(cur);
      Handle next = 0;
      // A point on the frame belongs to the window itself, so children are searched only inside
      // the client area. A minimised window is never searched.
      if (cw->show != ShowState::Minimized && cw->client.contains(pt))
        for (Handle c : cw->children)
          if (Window* k = win(c); k && k->visible() && k->rect.contains(pt)) {
            next = c;
            break;
          }
      if (!next) return cur;
      cur = next;
    }
  }
  return 0;
}

}  // namespace zintar::platform::user
