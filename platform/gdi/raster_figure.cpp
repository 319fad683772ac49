// Figures given by a bounding box: rectangles, rounded rectangles and ellipses.
#include <algorithm>

#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {
namespace detail {

Span ellipse_span(const Rect& box, int y) {
  long long w = box.width(), h = box.height();
  if (w <= 0 || h <= 0 || y < box.top || y >= box.bottom) return {};
  // In doubled coordinates the centre is (l + r, t + b) and the semi-axes are w and h; a
  // pixel's centre is (2x + 1, 2y + 1). Row y holds the u = 2x + 1 - (l + r) with
  // u^2 h^2 + ky^2 w^2 <= w^2 h^2.
  long long ky = 2LL * y + 1 - (box.top + box.bottom);
  using I = __int128;
  I rest = static_cast<I>(w) * w * (static_cast<I>(h) * h - static_cast<I>(ky) * ky);
  if (rest < 0) return {};
  long long umax = static_cast<long long>(isqrt(static_cast<unsigned __int128>(rest / (static_cast<I>(h) * h))));
  long long parity = (static_cast<long long>(box.left) + box.right + 1) & 1;
  if ((umax & 1) != parity) --umax;
  if (umax < 0) return {};
  long long c = static_cast<long long>(box.left) + box.right - 1;
  return {static_cast<int>((c - umax) / 2), static_cast<int>((c + umax) / 2 + 1)};
}

Span round_rect_span(const Rect& box, Size corner, int y) {
  if (box.empty() || y < box.top || y >= box.bottom) return {};
  int ew = std::min(corner.cx, box.width()), eh = std::min(corner.cy, box.height());
  if (ew < 2 || eh < 2) return {box.left, box.right};
  long long yc = 2LL * y + 1;
  Rect lc, rc;
  if (yc < 2LL * box.top + eh) {
    lc = {box.left, box.top, box.left + ew, box.top + eh};
    rc = {box.right - ew, box.top, box.right, box.top + eh};
  } else if (yc > 2LL * box.bottom - eh) {
    lc = {box.left, box.bottom - eh, box.left + ew, box.bottom};
    rc = {box.right - ew, box.bottom - eh, box.right, box.bottom};
  } else {
    return {box.left, box.right};
  }
  Span a = ellipse_span(lc, y), b = ellipse_span(rc, y);
  if (a.empty() || b.empty()) return {};
  return {a.x0, b.x1};
}

void draw_styled(Canvas& c, const PenSpec& pen, Vec from, std::vector<StyledPixel>& px) {
  for (auto& p : px) {
    long long cr = cross(from, p.v);
    p.half = cr < 0 || (cr == 0 && dot(from, p.v) < 0) ? 1 : 0;
  }
  std::sort(px.begin(), px.end(), [](const StyledPixel& a, const StyledPixel& b) {
    if (a.half != b.half) return a.half < b.half;
    long long cr = cross(a.v, b.v);
    if (cr != 0) return cr > 0;
    return dot(a.v, a.v) < dot(b.v, b.v);
  });
  StyleWalker w(pen.style);
  for (const auto& p : px) plot_styled(c, pen, w, p.x, p.y);
}

namespace {

RowFn region_of(Figure f, Rect box, Size corner) {
  switch (f) {
    case Figure::Rectangle:
      return [box](int y) -> Span {
        if (box.empty() || y < box.top || y >= box.bottom) return {};
        return {box.left, box.right};
      };
    case Figure::RoundRect:
      return [box, corner](int y) { return round_rect_span(box, corner, y); };
    case Figure::Ellipse:
      return [box](int y) { return ellipse_span(box, y); };
  }
  return [](int) { return Span{}; };
}

Size grow(Size s, int d) { return {std::max(0, s.cx + 2 * d), std::max(0, s.cy + 2 * d)}; }

}  // namespace
}  // namespace detail

using namespace detail;

void raster_figure(Canvas& c, const PenSpec* pen, const Paint* paint, Figure f, Rect box, Size corner) {
  box = box.normalized();
  bool has_pen = pen && pen->visible();
  const Rect& clip = c.clip();
  if (!has_pen) {
    // Without a pen the figure loses its right and bottom boundary.
    box.right -= 1;
    box.bottom -= 1;
    if (!paint || box.empty()) return;
    if (f == Figure::Rectangle) {
      c.fill(box, *paint);
      c.done();
      return;
    }
    RowFn region = region_of(f, box, corner);
    int top = std::max(box.top, clip.top), bottom = std::min(box.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
      Span s = region(y);
      if (!s.empty()) c.span(y, s.x0, s.x1, *paint);
    }
    c.done();
    return;
  }
  int w = std::max(pen->width, 1);
  int lo = w / 2, hi = (w - 1) / 2;
  if (pen->style == 6 && w > 1) {
    box = box.inflate(-lo, -lo);
    corner = grow(corner, -lo);
  }
  if (box.empty()) return;

  if (w == 1) {
    RowFn region = region_of(f, box, corner);
    bool styled = pen->style >= 1 && pen->style <= 4;
    if (styled && f == Figure::Rectangle) {
      // A rectangle's outline is walked like the lines that draw it: clockwise from the top
      // left corner.
      if (paint)
        for (int y = std::max(box.top + 1, clip.top); y < std::min(box.bottom - 1, clip.bottom); ++y)
          c.span(y, box.left + 1, box.right - 1, *paint);
      StyleWalker walk(pen->style);
      int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
      if (l == r || t == b) {
        for (int y = t; y <= b; ++y)
          for (int x = l; x <= r; ++x) plot_styled(c, *pen, walk, x, y);
      } else {
        for (int x = l; x < r; ++x) plot_styled(c, *pen, walk, x, t);
        for (int y = t; y < b; ++y) plot_styled(c, *pen, walk, r, y);
        for (int x = r; x > l; --x) plot_styled(c, *pen, walk, x, b);
        for (int y = b; y > t; --y) plot_styled(c, *pen, walk, l, y);
      }
    } else if (styled) {
      // The style runs along the outline, so the whole outline is needed, not only the
      // visible rows.
      std::vector<StyledPixel> px;
      long long cx2 = static_cast<long long>(box.left) + box.right, cy2 = static_cast<long long>(box.top) + box.bottom;
      walk_outline(region, box.top, box.bottom, [&](int y, const OutlineRow& r) {
        for (const Span& s : {r.left, r.right})
          for (int x = s.x0; x < s.x1; ++x) px.push_back({x, y, {2LL * x + 1 - cx2, cy2 - (2LL * y + 1)}});
        if (paint && !r.interior.empty()) c.span(y, r.interior.x0, r.interior.x1, *paint);
      });
      draw_styled(c, *pen, {1, 0}, px);
    } else if (f == Figure::Rectangle) {
      // The outline is the top and bottom rows and the first and last column; a rectangle
      // two pixels wide or high or less is all outline.
      if (box.width() <= 2 || box.height() <= 2) {
        c.fill(box, pen->color);
      } else {
        if (paint) c.fill(box.inflate(-1, -1), *paint);
        c.fill({box.left, box.top, box.right, box.top + 1}, pen->color);
        c.fill({box.left, box.top + 1, box.left + 1, box.bottom - 1}, pen->color);
        c.fill({box.right - 1, box.top + 1, box.right, box.bottom - 1}, pen->color);
        c.fill({box.left, box.bottom - 1, box.right, box.bottom}, pen->color);
      }
    } else {
      int top = std::max(box.top, clip.top), bottom = std::min(box.bottom, clip.bottom);
      walk_outline(region, top, bottom, [&](int y, const OutlineRow& r) {
        if (paint && !r.interior.empty()) c.span(y, r.interior.x0, r.interior.x1, *paint);
        if (!r.left.empty()) c.span(y, r.left.x0, r.left.x1, pen->color);
        if (!r.right.empty()) c.span(y, r.right.x0, r.right.x1, pen->color);
      });
    }
    c.done();
    return;
  }

  // A wide pen: the ring between the figure grown by lo and the figure shrunk by hi + 1.
  Rect outer_box = box.inflate(lo, lo), inner_box = box.inflate(-(hi + 1), -(hi + 1));
  RowFn outer = region_of(f, outer_box, grow(corner, lo));
  RowFn inner = region_of(f, inner_box, grow(corner, -(hi + 1)));
  int top = std::max(outer_box.top, clip.top), bottom = std::min(outer_box.bottom, clip.bottom);
  for (int y = top; y < bottom; ++y) {
    Span o = outer(y);
    if (o.empty()) continue;
    Span i = inner_box.empty() ? Span{} : inner(y);
    if (i.empty()) {
      c.span(y, o.x0, o.x1, pen->color);
      continue;
    }
    if (paint) c.span(y, i.x0, i.x1, *paint);
    c.span(y, o.x0, i.x0, pen->color);
    c.span(y, i.x1, o.x1, pen->color);
  }
  c.done();
}

}  // namespace zintar::platform::gdi
