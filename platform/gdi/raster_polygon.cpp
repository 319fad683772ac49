// Polygons: the pixels whose centres lie inside (alternate rule), outlined with the pen.
#include <algorithm>

#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {
namespace {

// Division truncates toward zero, which is already the ceiling for negative n: -7 / 4 gives -1,
// while 7 / 4 needs the added d - 1 to reach 2.
long long ceil_div(long long n, long long d) {  // d > 0
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

}  // namespace

void raster_polygon(Canvas& c, const PenSpec* pen, const Paint* paint, const std::vector<Point>& pts) {
  size_t n = pts.size();
  if (n < 2) return;
  if (paint && n >= 3) {
    int top = pts[0].y, bottom = pts[0].y;
    for (const Point& p : pts) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    top = std::max(top, c.clip().top);
    bottom = std::min(bottom, c.clip().bottom);
    std::vector<long long> xs;
    for (int y = top; y < bottom; ++y) {
      xs.clear();
      long long yc2 = 2LL * y + 1;
      for (size_t i = 0; i < n; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // yc2 is odd and doubled vertex rows are even, so no row centre meets a vertex and the
        // closed outline yields an even number of crossings, as the pairing below needs.
        if (yc2 < 2LL * a.y || yc2 >= 2LL * b.y) continue;
        long long den = b.y - a.y;
        // num / den is the crossing's doubled x. Edge (0,0)-(3,2) at row 0 gives 3 / 2, so pixel 1
        // comes first.
        long long num = 2LL * a.x * den + (yc2 - 2LL * a.y) * (b.x - a.x);
        // First pixel whose centre 2x + 1 is at or right of the crossing num / den.
        xs.push_back(ceil_div(num - den, 2 * den));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i] < xs[i + 1]) c.span(y, static_cast<int>(xs[i]), static_cast<int>(xs[i + 1]), *paint);
    }
    c.done();
  }
  if (pen && pen->visible()) {
    // Each call restarts the pen's style pattern, and a one-pixel pen omits the end point, which
    // the next edge plots as its start.
    for (size_t i = 0; i + 1 < n; ++i) raster_line(c, *pen, pts[i], pts[i + 1]);
    if (n >= 3) raster_line(c, *pen, pts[n - 1], pts[0]);
  }
}

}  // namespace zintar::platform::gdi
