// Flood fill: the 4-connected area around a seed, up to a border colour (or of one colour),
// inside the clip rectangle.
#include <vector>

#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {

bool raster_flood(Canvas& c, Point seed, Pixel color, bool surface_mode, const Paint& paint) {
  const Rect clip = c.clip();
  if (!clip.contains(seed)) return false;
  Surface& s = c.surface();
  int w = clip.width(), h = clip.height();
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  auto fillable = [&](int x, int y) {
    if (seen[static_cast<size_t>(y - clip.top) * w + (x - clip.left)]) return false;
    bool is = (s.at(x, y) & 0x00FFFFFF) == color;
    return surface_mode ? is : !is;
  };
  if (!fillable(seed.x, seed.y)) return false;
  // Scanline fill: a seed grows to its whole run in the row; the rows above and below get
  // one seed per run of fillable pixels next to it. Pixels are painted as their run is
  // found; `seen` keeps painted pixels from being tested again, and untested pixels still
  // have their original colours.
  std::vector<Point> stack{seed};
  while (!stack.empty()) {
    Point p = stack.back();
    stack.pop_back();
    if (!fillable(p.x, p.y)) continue;
    int x0 = p.x, x1 = p.x + 1;
    while (x0 > clip.left && fillable(x0 - 1, p.y)) --x0;
    while (x1 < clip.right && fillable(x1, p.y)) ++x1;
    uint8_t* row = &seen[static_cast<size_t>(p.y - clip.top) * w];
    for (int x = x0; x < x1; ++x) row[x - clip.left] = 1;
    c.span(p.y, x0, x1, paint);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < clip.top || ny >= clip.bottom) continue;
      bool in = false;
      for (int x = x0; x < x1; ++x) {
        bool f = fillable(x, ny);
        if (f && !in) stack.push_back({x, ny});
        in = f;
      }
    }
  }
  (void)h;
  c.done();
  return true;
}

}  // namespace zintar::platform::gdi
