// The drawing primitives: positions, lines, pixels, figures, flood fill and rectangle fills.
#include "platform/gdi/gdi_internal.h"

namespace zintar::platform::gdi {

using namespace detail;

namespace {

// The mapping may flip an axis, so the two converted corners can arrive in either order. Surface
// corners (30, 5) and (10, 25) come out as the box 10, 5, 30, 25.
Rect device_box(const Target& t, int l, int tp, int r, int b) {
  Point a = to_surface(t, {l, tp}), c = to_surface(t, {r, b});
  return Rect{a.x, a.y, c.x, c.y}.normalized();
}

// Shared by rectangle, round_rect and ellipse. A hollow brush gives an empty paint, passed on as a
// null pointer, so the figure gets its outline and keeps its interior. The corner size stays zero
// for figures that don't supply one.
bool draw_figure(Handle dc, Figure f, int l, int t, int r, int b, Size corner = {}) {
  Target tg;
  if (!resolve(dc, tg)) return false;
  Canvas c(*tg.surface, tg.clip, tg.dc->st.rop2);
  PenSpec pen = pen_spec(tg);
  auto paint = paint_of(tg, brush_of(*tg.dc));
  // scale_x and scale_y keep the sign, and a flipped axis would otherwise give a negative corner
  // size.
  Size dc_corner{std::abs(scale_x(*tg.dc, corner.cx)), std::abs(scale_y(*tg.dc, corner.cy))};
  raster_figure(c, &pen, paint ? &*paint : nullptr, f, device_box(tg, l, t, r, b), dc_corner);
  return true;
}

bool draw_arc(Handle dc, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  Target tg;
  if (!resolve(dc, tg)) return false;
  Canvas c(*tg.surface, tg.clip, tg.dc->st.rop2);
  PenSpec pen = pen_spec(tg);
  auto paint = paint_of(tg, brush_of(*tg.dc));
  // The two end points are converted singly, not as a box, since their order tells start from end.
  raster_arc(c, &pen, paint ? &*paint : nullptr, kind, device_box(tg, l, t, r, b), to_surface(tg, {xs, ys}),
             to_surface(tg, {xe, ye}));
  return true;
}

}  // namespace

Point move_to(Handle dc, int x, int y) {
  DCObject* d = find_dc(dc);
  if (!d) return {};
  Point old = d->st.pos;
  d->st.pos = {x, y};
  return old;
}

Point current_position(Handle dc) {
  DCObject* d = find_dc(dc);
  return d ? d->st.pos : Point{};
}

// The position moves before the context is resolved, so it advances even when there is no surface
// to draw on. That case still counts as success, except for a context of kind Info.
bool line_to(Handle dc, int x, int y) {
  DCObject* d = find_dc(dc);
  if (!d) return false;
  Point from = d->st.pos;
  d->st.pos = {x, y};
  Target t;
  if (!resolve(dc, t)) return d->kind == DcKind::Info ? false : true;
  Canvas c(*t.surface, t.clip, t.dc->st.rop2);
  raster_line(c, pen_spec(t), to_surface(t, from), to_surface(t, {x, y}));
  return true;
}

bool polyline(Handle dc, const Point* pts, int n) {
  if (!pts || n < 2) return false;
  Target t;
  if (!resolve(dc, t)) return false;
  Canvas c(*t.surface, t.clip, t.dc->st.rop2);
  PenSpec pen = pen_spec(t);
  // n points give n - 1 segments: 4 points draw 0-1, 1-2 and 2-3. The context's current position
  // is neither used nor moved.
  for (int i = 0; i + 1 < n; ++i) raster_line(c, pen, to_surface(t, pts[i]), to_surface(t, pts[i + 1]));
  return true;
}

bool polygon(Handle dc, const Point* pts, int n) {
  if (!pts || n < 2) return false;
  Target t;
  if (!resolve(dc, t)) return false;
  Canvas c(*t.surface, t.clip, t.dc->st.rop2);
  PenSpec pen = pen_spec(t);
  auto paint = paint_of(t, brush_of(*t.dc));
  std::vector<Point> dev;
  for (int i = 0; i < n; ++i) dev.push_back(to_surface(t, pts[i]));
  raster_polygon(c, &pen, paint ? &*paint : nullptr, dev);
  return true;
}

ColorRef set_pixel(Handle dc, int x, int y, ColorRef color) {
  Target t;
  if (!resolve(dc, t)) return kInvalidColor;
  Point p = to_surface(t, {x, y});
  // The clip test must come before the direct row access below, which has no check of its own.
  if (!t.clip.contains(p)) return kInvalidColor;
  Pixel px = surface_pixel(*t.surface, color);
  t.surface->row(p.y)[p.x] = px;
  t.surface->touch();
  // Returns the colour as stored, which can differ from the requested one when the surface's depth
  // cannot hold it.
  return color_of(px);
}

ColorRef get_pixel(Handle dc, int x, int y) {
  Target t;
  if (!resolve(dc, t)) return kInvalidColor;
  Point p = to_surface(t, {x, y});
  if (!t.clip.contains(p)) return kInvalidColor;
  return color_of(t.surface->at(p.x, p.y));
}

bool rectangle(Handle dc, int l, int t, int r, int b) { return draw_figure(dc, Figure::Rectangle, l, t, r, b); }
bool round_rect(Handle dc, int l, int t, int r, int b, int ew, int eh) {
  return draw_figure(dc, Figure::RoundRect, l, t, r, b, {ew, eh});
}
bool ellipse(Handle dc, int l, int t, int r, int b) { return draw_figure(dc, Figure::Ellipse, l, t, r, b); }
bool arc(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return draw_arc(dc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}
bool pie(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return draw_arc(dc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}
bool chord(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return draw_arc(dc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

// Any type other than kFloodSurface is treated as a border fill. Unlike in fill_rect, a hollow
// brush is a failure here.
bool ext_flood_fill(Handle dc, int x, int y, ColorRef color, int type) {
  Target t;
  if (!resolve(dc, t)) return false;
  auto paint = paint_of(t, brush_of(*t.dc));
  if (!paint) return false;
  Canvas c(*t.surface, t.clip, kR2CopyPen);
  return raster_flood(c, to_surface(t, {x, y}), surface_pixel(*t.surface, color), type == kFloodSurface, *paint);
}

bool flood_fill(Handle dc, int x, int y, ColorRef border) { return ext_flood_fill(dc, x, y, border, kFloodBorder); }

// Uses the brush passed in, not the selected one, and replaces pixels whatever the context's rop2
// is. A dead brush handle fails, while a hollow brush succeeds without drawing.
bool fill_rect(Handle dc, const Rect& r, Handle brush) {
  Target t;
  if (!resolve(dc, t)) return false;
  auto* b = handle_table().get<BrushObject>(brush);
  if (!b) return false;
  auto paint = paint_of(t, *b);
  if (!paint) return true;
  Rect box = device_box(t, r.left, r.top, r.right, r.bottom);
  Canvas c(*t.surface, t.clip, kR2CopyPen);
  c.fill(box, *paint);
  c.done();
  return true;
}

// Four strips, one logical unit thick, laid inside the rectangle. For (0, 0, 10, 10) the bottom
// strip is (0, 9, 10, 10) and the right one (9, 0, 10, 10). Corners are normalized first so that
// top + 1 and bottom - 1 point inwards; the first strip that fails ends the call.
bool frame_rect(Handle dc, const Rect& r, Handle brush) {
  Rect n = r.normalized();
  if (n.empty()) return false;
  return fill_rect(dc, {n.left, n.top, n.right, n.top + 1}, brush) &&
         fill_rect(dc, {n.left, n.bottom - 1, n.right, n.bottom}, brush) &&
         fill_rect(dc, {n.left, n.top, n.left + 1, n.bottom}, brush) &&
         fill_rect(dc, {n.right - 1, n.top, n.right, n.bottom}, brush);
}

bool invert_rect(Handle dc, const Rect& r) {
  Target t;
  if (!resolve(dc, t)) return false;
  Rect box = device_box(t, r.left, r.top, r.right, r.bottom);
  Canvas c(*t.surface, t.clip, kR2Not);
  // Rows are limited to the clip, so a box reaching far outside the surface costs no extra
  // iterations. The pixel value handed to span is a placeholder, because kR2Not works from the
  // destination alone.
  for (int y = std::max(box.top, t.clip.top); y < std::min(box.bottom, t.clip.bottom); ++y)
    c.span(y, box.left, box.right, Pixel{0});
  c.done();
  return true;
}

}  // namespace zintar::platform::gdi
