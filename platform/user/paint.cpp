// Invalidation and painting: update areas (one rectangle per window, good enough for the
// rectangles programs invalidate), the paint calls and window contexts.
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/user/nonclient.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

// Keeps one bounding rectangle: 0, 0 to 10, 10 joined with 50, 50 to 60, 60 becomes 0, 0 to 60,
// 60. A request to erase stays until the update is cleared. The pending state before and after is
// passed on to keep the paint count right.
void add_update(Window& w, const Rect& r, bool erase) {
  bool had = !w.update.empty() || w.internal_paint;
  w.update = w.update.unite(r);
  if (erase) w.update_erase = true;
  paint_count_changed(w, had, !w.update.empty() || w.internal_paint);
}

void clear_update(Window& w) {
  bool had = !w.update.empty() || w.internal_paint;
  w.update = {};
  w.update_erase = false;
  w.internal_paint = false;
  paint_count_changed(w, had, false);
}

// Takes client coordinates. An area outside the client, or a hidden window, ends the walk,
// children included.
void invalidate_tree(Window& w, const Rect& client_r, bool erase) {
  Rect r = client_r.intersect(get_client_rect(w.handle));
  if (r.empty()) return;
  if (!w.visible()) return;
  add_update(w, r, erase);
  // Children over the area are painted again too: the parent's paint covers them.
  Rect screen_r = r.offset(w.client.left, w.client.top);
  for (Handle c : w.children) {
    Window* cw = win(c);
    if (!cw || !cw->visible()) continue;
    Rect cr = screen_r.intersect(cw->rect);
    if (cr.empty()) continue;
    cw->nc_dirty = true;
    // From screen coordinates to the child's own client coordinates.
    invalidate_tree(*cw, cr.offset(-cw->client.left, -cw->client.top), erase);
    if (cw->update.empty() && !cw->internal_paint) {
      // Only the child's frame was hit: paint it with the next paint round.
      cw->internal_paint = true;
      paint_count_changed(*cw, false, true);
    }
  }
}

}  // namespace
}  // namespace detail

using namespace detail;

bool invalidate_rect(Handle h, const Rect* client, bool erase) {
  Window* w = win(h);
  if (!w) return false;
  Rect r = client ? client->normalized() : get_client_rect(h);
  invalidate_tree(*w, r, erase);
  return true;
}

bool validate_rect(Handle h, const Rect* client) {
  Window* w = win(h);
  if (!w) return false;
  // The union equals the given rectangle only if that covers the whole update. For an update of
  // 10, 10 to 20, 20, validating 0, 0 to 30, 30 clears it; 0, 0 to 15, 15 does not.
  if (!client || client->normalized().unite(w->update) == client->normalized()) {
    clear_update(*w);
  }
  // A part validated inside a larger update leaves the bounding rectangle as it is.
  return true;
}

bool update_window(Handle h) {
  Window* w = win(h);
  if (!w) return false;
  // Sent straight to the procedure, past the queue, and only when something is pending.
  if ((!w->update.empty() || w->internal_paint) && is_window_visible(h)) send_message(h, msg::Paint);
  return true;
}

bool redraw_window(Handle h, const Rect* client, unsigned flags) {
  Window* w = win(h);
  if (!w) return false;
  if (flags & rdw::Invalidate) invalidate_rect(h, client, flags & rdw::Erase);
  if (flags & rdw::Validate) validate_rect(h, client);
  if (flags & rdw::Frame) redraw_frame(h);
  if (flags & rdw::UpdateNow) {
    update_window(h);
    if (flags & rdw::AllChildren)
      for (Handle c : child_windows(h)) redraw_window(c, nullptr, rdw::UpdateNow | rdw::AllChildren);
  }
  return true;
}

bool get_update_rect(Handle h, Rect& out) {
  Window* w = win(h);
  if (!w) return false;
  out = w->update;
  return !out.empty();
}

Handle begin_paint(Handle h, PaintStruct& ps) {
  Window* w = win(h);
  ps = PaintStruct{};
  if (!w) return 0;
  if (w->nc_dirty) {
    // Cleared before painting, so that a frame marked dirty meanwhile is painted again.
    w->nc_dirty = false;
    nc_paint(h);
    if (!(w = win(h))) return 0;
  }
  caret_paint_begin(h);
  Handle dc = get_dc(h);
  Rect r = w->update.intersect(get_client_rect(h));
  bool erase = w->update_erase;
  // The area and erase flag are read first, then cleared before the erase message, so that
  // anything its handler invalidates stays pending for another paint.
  clear_update(*w);
  ps.dc = dc;
  ps.paint = r;
  gdi::set_paint_clip(dc, &r);
  // The clip is already set, so erasing stays inside the update area. A result of 0 means the
  // background was not erased, and the flag leaves that to the program.
  if (erase) ps.erase = send_message(h, msg::EraseBkgnd, dc) == 0;
  return dc;
}

void end_paint(Handle h, const PaintStruct& ps) {
  // Drawn while the paint clip still holds; the context is released after that, and the caret
  // comes back last.
  detail::draw_child_rings(h, ps.dc);
  gdi::set_paint_clip(ps.dc, nullptr);
  release_dc(h, ps.dc);
  caret_paint_end(h);
}

Handle get_dc(Handle h) {
  if (h == 0) h = state().desktop;
  Window* w = win(h);
  if (!w) return 0;
  // A window's own context comes first, then the class's shared one, else a new one for
  // release_dc() to delete.
  if (w->dc && gdi::is_dc(w->dc)) return w->dc;
  if (w->cls && (w->cls->style & cs::ClassDC)) {
    if (!gdi::is_dc(w->cls->class_dc)) w->cls->class_dc = gdi::create_window_dc(h, false, true);
    // The class context draws on the window that asked for it last.
    gdi::detail_set_dc_window(w->cls->class_dc, h);
    return w->cls->class_dc;
  }
  return gdi::create_window_dc(h, false, false);
}

Handle get_window_dc(Handle h) {
  if (h == 0) h = state().desktop;
  if (!win(h)) return 0;
  return gdi::create_window_dc(h, true, false);
}

bool release_dc(Handle, Handle dc) {
  if (!gdi::is_dc(dc)) return false;
  // Owned contexts outlive the release, so get_dc() can hand them out again.
  if (!gdi::dc_is_owned(dc)) gdi::delete_dc(dc);
  return true;
}

void redraw_frame(Handle h) { nc_paint(h); }

}  // namespace zintar::platform::user
