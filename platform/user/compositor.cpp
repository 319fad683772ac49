// The screen: the desktop and the visible top-level windows composed in Z order, with the
// outline of a window being moved or sized drawn over them.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/icon_draw.h"
#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {

using namespace detail;

namespace {

void blit(gdi::Surface& dst, const gdi::Surface& src, int x, int y) {
  Rect r = Rect{x, y, x + src.width(), y + src.height()}.intersect(dst.bounds());
  for (int yy = r.top; yy < r.bottom; ++yy)
    std::memcpy(dst.row(yy) + r.left, src.row(yy - y) + (r.left - x), sizeof(gdi::Pixel) * r.width());
}

// The outline of a window being moved or sized: a band t pixels wide XORed with the halftone
// (every other pixel in a checkerboard), so it shows on any background and a second XOR
// would take it away.
void invert_frame(gdi::Surface& s, const Rect& r, int t) {
  Rect b = s.bounds();
  for (int y = r.top; y < r.bottom; ++y) {
    if (y < b.top || y >= b.bottom) continue;
    bool edge_row = y < r.top + t || y >= r.bottom - t;
    for (int x = r.left; x < r.right; ++x) {
      if (x < b.left || x >= b.right) continue;
      if (((x + y) & 1) == 0 && (edge_row || x < r.left + t || x >= r.right - t)) s.row(y)[x] ^= 0x00FFFFFF;
    }
  }
}

}  // namespace

bool screen_changed() { return gdi::Surface::screen_changes() != state().composed_at; }

void set_tracking_frame(const Rect& r) {
  if (state().tracking == r) return;
  state().tracking = r;
  gdi::Surface::note_screen_change();
}

const gdi::Surface& compose_screen() {
  UserState& s = state();
  gdi::Surface& scr = *s.screen_surface;
  uint64_t version = gdi::Surface::screen_changes();
  if (version == s.composed_at) return scr;
  scr.resize(s.screen.cx, s.screen.cy);
  Window* d = win(s.desktop);
  if (d && d->surface) blit(scr, *d->surface, 0, 0);
  std::vector<Handle> tops = top_level_windows();
  Handle sdc = 0;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* w = win(*it);
    if (!w || !w->visible()) continue;
    if (w->show == ShowState::Minimized) {
      if (!sdc) sdc = gdi::create_surface_dc(s.screen_surface);
      style::draw_minimized(sdc, w->rect, w->text, *it == s.active,
                            icon_picture(static_cast<Handle>(get_class_word(*it, -14))));
      continue;
    }
    if (w->surface) blit(scr, *w->surface, w->rect.left, w->rect.top);
  }
  if (sdc) gdi::delete_dc(sdc);
  if (!s.tracking.empty()) invert_frame(scr, s.tracking, get_system_metrics(sm::CxFrame) - 1);
  s.composed_at = gdi::Surface::screen_changes();
  return scr;
}

}  // namespace zintar::platform::user
