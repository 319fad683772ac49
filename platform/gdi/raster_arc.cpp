// Arcs, pies and chords: parts of the ellipse in a bounding box, from the radial through the
// start point counter-clockwise to the radial through the end point.
#include <algorithm>

#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {
namespace {

using namespace detail;

long long floor_div2(long long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The sector from a counter-clockwise to b, edges included.
struct Sector {
  Vec a, b;
  bool full = false;
  long long cr = 0;
  Sector(Vec from, Vec to) : a(from), b(to) {
    cr = cross(a, b);
    full = cr == 0 && dot(a, b) > 0;
  }
  bool closed(Vec p) const {
    if (full) return true;
    if (cr > 0) return cross(a, p) >= 0 && cross(p, b) >= 0;
    if (cr < 0) return !(cross(b, p) > 0 && cross(p, a) > 0);
    return cross(a, p) >= 0;
  }
  bool strict(Vec p) const {
    if (full) return true;
    if (cr > 0) return cross(a, p) > 0 && cross(p, b) > 0;
    if (cr < 0) return !(cross(b, p) >= 0 && cross(p, a) >= 0);
    return cross(a, p) > 0;
  }
};

struct Geometry {
  Rect box;
  long long cx2, cy2;  // doubled centre
  Vec at(int x, int y) const { return {2LL * x + 1 - cx2, cy2 - (2LL * y + 1)}; }
  // The pixel where the radial in direction d meets the ellipse.
  Point meet(Vec d) const {
    using U = unsigned __int128;
    long long w = box.width(), h = box.height();
    U n2 = static_cast<U>(static_cast<__int128>(w) * h) * static_cast<U>(static_cast<__int128>(w) * h);
    U den = static_cast<U>(static_cast<__int128>(h) * h) * static_cast<U>(static_cast<__int128>(d.x) * d.x) +
            static_cast<U>(static_cast<__int128>(w) * w) * static_cast<U>(static_cast<__int128>(d.y) * d.y);
    auto part = [&](long long comp) -> long long {
      if (comp == 0 || den == 0) return 0;
      U ax = static_cast<U>(static_cast<__int128>(comp < 0 ? -comp : comp));
      // round(|comp| * w * h / sqrt(den)) = (isqrt(4 comp^2 n^2 / den) + 1) / 2. Device
      // coordinates are bounded (kMaxCoord), which keeps the product inside 128 bits.
      U v = 4 * ax * ax * n2 / den;
      long long m = static_cast<long long>((isqrt(v) + 1) / 2);
      return comp < 0 ? -m : m;
    };
    long long ex = part(d.x), ey = part(d.y);
    // The nearest pixel centre; a point halfway between two pixels goes to the upper or left
    // one, as the centre pixel does.
    long long x = floor_div2(cx2 + ex - 1), y = floor_div2(cy2 - ey - 1);
    x = std::clamp<long long>(x, box.left, box.right - 1);
    y = std::clamp<long long>(y, box.top, box.bottom - 1);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
};

}  // namespace

void raster_arc(Canvas& c, const PenSpec* pen, const Paint* paint, ArcKind kind, Rect box, Point start, Point end) {
  box = box.normalized();
  bool has_pen = pen && pen->visible();
  if (kind == ArcKind::Arc) {
    if (!has_pen) return;
    paint = nullptr;
  }
  if (!has_pen) {
    box.right -= 1;
    box.bottom -= 1;
  }
  int w = has_pen ? std::max(pen->width, 1) : 1;
  int lo = w / 2, hi = (w - 1) / 2;
  if (has_pen && pen->style == 6 && w > 1) box = box.inflate(-lo, -lo);
  if (box.empty()) return;

  Geometry g{box, static_cast<long long>(box.left) + box.right, static_cast<long long>(box.top) + box.bottom};
  Vec a{2LL * start.x - g.cx2, g.cy2 - 2LL * start.y};
  Vec b{2LL * end.x - g.cx2, g.cy2 - 2LL * end.y};
  if (a.x == 0 && a.y == 0) a = {1, 0};
  if (b.x == 0 && b.y == 0) b = {1, 0};
  Sector arc_sector(a, b);
  Point es = g.meet(a), ee = g.meet(b);
  Point centre{static_cast<int>(floor_div2(g.cx2 - 1)), static_cast<int>(floor_div2(g.cy2 - 1))};

  // The test that keeps a fill pixel: inside the wedge of the drawn radii (pie), or on the
  // arc's side of the drawn chord.
  Vec cv = g.at(centre.x, centre.y), sv = g.at(es.x, es.y), ev = g.at(ee.x, ee.y);
  Vec ws{sv.x - cv.x, sv.y - cv.y}, we{ev.x - cv.x, ev.y - cv.y};
  if (ws.x == 0 && ws.y == 0) ws = a;
  if (we.x == 0 && we.y == 0) we = b;
  Sector wedge(ws, we);
  if (arc_sector.full) wedge.full = true;
  Vec chord_dir{ev.x - sv.x, ev.y - sv.y};
  bool chord_full = arc_sector.full || (chord_dir.x == 0 && chord_dir.y == 0);
  auto keep_fill = [&](int x, int y) {
    Vec p = g.at(x, y);
    if (kind == ArcKind::Pie) return wedge.strict({p.x - cv.x, p.y - cv.y});
    if (chord_full) return true;
    return cross(chord_dir, {p.x - sv.x, p.y - sv.y}) < 0;
  };
  auto keep_arc = [&](int x, int y) { return arc_sector.closed(g.at(x, y)); };

  const Rect& clip = c.clip();
  RowFn region = [box](int y) { return ellipse_span(box, y); };
  auto fill_run = [&](int y, Span s) {
    if (!paint || s.empty()) return;
    runs(std::max(s.x0, clip.left), std::min(s.x1, clip.right), [&](int x) { return keep_fill(x, y); },
         [&](int x0, int x1) { c.span(y, x0, x1, *paint); });
  };
  auto pen_run = [&](int y, Span s) {
    if (s.empty()) return;
    runs(std::max(s.x0, clip.left), std::min(s.x1, clip.right), [&](int x) { return keep_arc(x, y); },
         [&](int x0, int x1) { c.span(y, x0, x1, pen->color); });
  };

  if (!has_pen) {
    int top = std::max(box.top, clip.top), bottom = std::min(box.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) fill_run(y, region(y));
    c.done();
    return;
  }

  if (w == 1) {
    bool styled = pen->style >= 1 && pen->style <= 4;
    int top = styled ? box.top : std::max(box.top, clip.top);
    int bottom = styled ? box.bottom : std::min(box.bottom, clip.bottom);
    std::vector<StyledPixel> px;
    walk_outline(region, top, bottom, [&](int y, const OutlineRow& r) {
      fill_run(y, r.interior);
      for (const Span& s : {r.left, r.right}) {
        if (!styled) {
          pen_run(y, s);
          continue;
        }
        for (int x = s.x0; x < s.x1; ++x)
          if (keep_arc(x, y)) px.push_back({x, y, g.at(x, y)});
      }
    });
    if (styled) draw_styled(c, *pen, a, px);
  } else {
    Rect outer_box = box.inflate(lo, lo), inner_box = box.inflate(-(hi + 1), -(hi + 1));
    int top = std::max(outer_box.top, clip.top), bottom = std::min(outer_box.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
      Span o = ellipse_span(outer_box, y);
      if (o.empty()) continue;
      Span i = inner_box.empty() ? Span{} : ellipse_span(inner_box, y);
      if (i.empty()) {
        pen_run(y, o);
        continue;
      }
      fill_run(y, i);
      pen_run(y, {o.x0, i.x0});
      pen_run(y, {i.x1, o.x1});
    }
  }
  c.done();
  // The straight parts of the outline.
  if (kind == ArcKind::Pie) {
    raster_line(c, *pen, es, centre);
    raster_line(c, *pen, centre, ee);
  } else if (kind == ArcKind::Chord) {
    raster_line(c, *pen, ee, es);
  }
}

}  // namespace zintar::platform::gdi
