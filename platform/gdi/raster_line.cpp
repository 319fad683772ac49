// Lines: one-pixel lines with the pen styles, and wide lines as discs swept along the line.
#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {
namespace detail {
namespace {

// Lengths of the on and off runs, in pixels, starting with an on run.
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

}  // namespace

StyleWalker::StyleWalker(int style) {
  switch (style) {
    case 1: pattern_ = kDash; n_ = 2; break;
    case 2: pattern_ = kDot; n_ = 2; break;
    case 3: pattern_ = kDashDot; n_ = 4; break;
    case 4: pattern_ = kDashDotDot; n_ = 6; break;
    default: n_ = 0; break;
  }
  if (n_) left_ = pattern_[0];
}

bool disc_row(int w, int dy, int& lo, int& hi) {
  if (w <= 1) {
    if (dy != 0) return false;
    lo = hi = 0;
    return true;
  }
  long long w2 = static_cast<long long>(w) * w;
  if (w & 1) {
    long long rest = w2 - 4LL * dy * dy;
    if (rest < 0) return false;
    int m = static_cast<int>(isqrt(static_cast<unsigned __int128>(rest)) / 2);
    lo = -m;
    hi = m;
    return true;
  }
  long long v = 2LL * dy + 1;
  long long rest = w2 - v * v;
  if (rest < 1) return false;
  long long u = static_cast<long long>(isqrt(static_cast<unsigned __int128>(rest)));
  if ((u & 1) == 0) --u;
  if (u < 1) return false;
  lo = static_cast<int>((-u - 1) / 2);
  hi = static_cast<int>((u - 1) / 2);
  return true;
}

}  // namespace detail

using namespace detail;

void raster_line(Canvas& c, const PenSpec& pen, Point a, Point b) {
  if (!pen.visible()) return;
  if (pen.width <= 1) {
    StyleWalker w(pen.style);
    walk_line(a, b, [&](int x, int y) { plot_styled(c, pen, w, x, y); });
    c.done();
    return;
  }
  // A wide line covers the discs centred on every pixel from a to b, ends included; the
  // union is convex, so one span per row holds it exactly. Only the rows inside the clip
  // are gathered, and the disc's rows are worked out once: a wide pen along a long line
  // costs the line's length times the visible rows, not times the pen's width.
  int top = std::max(std::min(a.y, b.y) + disc_top(pen.width), c.clip().top);
  int bottom = std::min(std::max(a.y, b.y) + disc_bottom(pen.width) + 1, c.clip().bottom);
  if (top >= bottom) return;
  // The disc rows that can reach a gathered row from some point of the line.
  int dtop = std::max(disc_top(pen.width), top - std::max(a.y, b.y));
  int dbottom = std::min(disc_bottom(pen.width), bottom - 1 - std::min(a.y, b.y));
  std::vector<int> disc_lo(static_cast<size_t>(dbottom - dtop + 1)), disc_hi(disc_lo.size());
  for (int dy = dtop; dy <= dbottom; ++dy) {
    int lo = 0, hi = -1;
    if (!disc_row(pen.width, dy, lo, hi)) hi = lo - 1;
    disc_lo[dy - dtop] = lo;
    disc_hi[dy - dtop] = hi;
  }
  RowSpans rows;
  rows.reset(top, bottom - top);
  auto stamp = [&](int x, int y) {
    int from = std::max(dtop, top - y), to = std::min(dbottom, bottom - 1 - y);
    for (int dy = from; dy <= to; ++dy) {
      int lo = disc_lo[dy - dtop], hi = disc_hi[dy - dtop];
      if (lo <= hi) rows.add(y + dy, x + lo, x + hi + 1);
    }
  };
  walk_line(a, b, stamp);
  stamp(b.x, b.y);
  for (int i = 0; i < static_cast<int>(rows.lo.size()); ++i)
    if (rows.lo[i] < rows.hi[i]) c.span(rows.top + i, rows.lo[i], rows.hi[i], pen.color);
  c.done();
}

}  // namespace zintar::platform::gdi
