// Helpers shared by the rasteriser's files: pen style patterns, pen discs and figures
// described row by row.
#pragma once

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "platform/gdi/raster.h"

namespace zintar::platform::gdi::detail {

// Walks the on/off pattern of a styled pen, one pixel at a time. Solid pens are always on.
class StyleWalker {
 public:
  explicit StyleWalker(int style);
  bool on() const { return n_ == 0 || (seg_ & 1) == 0; }
  void step() {
    if (n_ == 0) return;
    if (--left_ == 0) {
      seg_ = (seg_ + 1) % n_;
      left_ = pattern_[seg_];
    }
  }

 private:
  const int* pattern_ = nullptr;
  int n_ = 0;
  int seg_ = 0;
  int left_ = 0;
};

// Plots one pixel of a one-pixel pen, honouring the style: on pixels in the pen colour,
// off pixels in the background colour when the pen is opaque.
inline void plot_styled(Canvas& c, const PenSpec& pen, StyleWalker& w, int x, int y) {
  if (w.on()) c.plot(x, y, pen.color);
  else if (pen.opaque) c.plot(x, y, pen.back);
  w.step();
}

// The row dy of the disc a pen of width w stamps (centred on a pixel for odd widths, on a
// pixel corner for even ones); false when the disc has no pixels in that row.
bool disc_row(int w, int dy, int& lo, int& hi);
inline int disc_top(int w) { return (w & 1) ? -(w - 1) / 2 : -w / 2; }
inline int disc_bottom(int w) { return (w & 1) ? (w - 1) / 2 : w / 2 - 1; }

// The pixels of the Bresenham line from a to b, b excluded; f(x, y) per pixel.
template <typename F>
void walk_line(Point a, Point b, F&& f) {
  int dx = b.x - a.x, dy = b.y - a.y;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  long adx = dx < 0 ? -static_cast<long>(dx) : dx, ady = dy < 0 ? -static_cast<long>(dy) : dy;
  int x = a.x, y = a.y;
  if (adx >= ady) {
    long err = 2 * ady - adx;
    for (long i = 0; i < adx; ++i) {
      f(x, y);
      if (err > 0) {
        y += sy;
        err -= 2 * adx;
      }
      err += 2 * ady;
      x += sx;
    }
  } else {
    long err = 2 * adx - ady;
    for (long i = 0; i < ady; ++i) {
      f(x, y);
      if (err > 0) {
        x += sx;
        err -= 2 * ady;
      }
      err += 2 * adx;
      y += sy;
    }
  }
}

// A set of pixels kept as one span per row: rows top..bottom-1, row i spanning
// lo[i]..hi[i]-1 (empty when lo >= hi). Convex figures (discs swept along a line, ellipses)
// fit it exactly.
struct RowSpans {
  int top = 0;
  std::vector<int> lo, hi;
  void reset(int t, int rows) {
    top = t;
    lo.assign(rows, INT_MAX);
    hi.assign(rows, INT_MIN);
  }
  int bottom() const { return top + static_cast<int>(lo.size()); }
  void add(int y, int x0, int x1) {
    int i = y - top;
    if (i < 0 || i >= static_cast<int>(lo.size())) return;
    lo[i] = std::min(lo[i], x0);
    hi[i] = std::max(hi[i], x1);
  }
};

// The one span of a figure's row (x0..x1-1), or x0 >= x1 when the row is empty.
struct Span {
  int x0 = 0, x1 = 0;
  bool empty() const { return x0 >= x1; }
};

// The ellipse touching the edges of box: the pixels of row y whose centres lie inside it.
Span ellipse_span(const Rect& box, int y);
// A rectangle with corners rounded by ellipses of size corner.
Span round_rect_span(const Rect& box, Size corner, int y);


// A figure described row by row.
using RowFn = std::function<Span(int)>;

// One row of a figure split into its one-pixel boundary (left and right pieces; the right
// piece is empty when the whole row is boundary) and the interior between them.
struct OutlineRow {
  Span whole, left, right, interior;
};

// Walks rows top..bottom-1 of a figure. A pixel is boundary when one of its four
// neighbours lies outside the figure.
template <typename F>
void walk_outline(const RowFn& region, int top, int bottom, F&& f) {
  if (top >= bottom) return;
  Span prev = region(top - 1), cur = region(top);
  for (int y = top; y < bottom; ++y) {
    Span next = region(y + 1);
    OutlineRow r;
    r.whole = cur;
    if (!cur.empty()) {
      Span in;
      if (!prev.empty() && !next.empty()) {
        in.x0 = std::max({cur.x0 + 1, prev.x0, next.x0});
        in.x1 = std::min({cur.x1 - 1, prev.x1, next.x1});
      }
      if (in.empty()) {
        r.left = cur;
      } else {
        r.interior = in;
        r.left = {cur.x0, in.x0};
        r.right = {in.x1, cur.x1};
      }
    }
    f(y, r);
    prev = cur;
    cur = next;
  }
}

// Paints the pixels x0..x1-1 of row y that pass a test, in runs.
template <typename Pred, typename PaintF>
void runs(int x0, int x1, Pred&& pass, PaintF&& paint) {
  int start = x0;
  bool in = false;
  for (int x = x0; x < x1; ++x) {
    bool p = pass(x);
    if (p && !in) { start = x; in = true; }
    else if (!p && in) { paint(start, x); in = false; }
  }
  if (in) paint(start, x1);
}

// Integer vectors in doubled coordinates with y up, relative to a figure's centre: the
// arithmetic of angles.
struct Vec {
  long long x = 0, y = 0;
};
inline long long cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline long long dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
// Orders vectors by their angle counter-clockwise from `from` (0 to 360 degrees), nearer
// first when the angles are equal.
bool angle_before(Vec from, Vec a, Vec b);

// Draws a one-pixel styled outline whose pixels are given unordered: they are ordered by
// angle around the figure's centre, starting at `from`.
struct StyledPixel {
  int x, y;
  Vec v;
};
void draw_styled(Canvas& c, const PenSpec& pen, Vec from, std::vector<StyledPixel>& px);

}  // namespace zintar::platform::gdi::detail
