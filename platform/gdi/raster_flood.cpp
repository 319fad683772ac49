// Flood fill: the 4-connected area around a seed, up to a border colour (or of one colour),
// inside the clip rectangle.
#include <cstring>
#include <vector>

#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {

bool raster_flood(Canvas& c, Point seed, Pixel color, bool surface_mode, const Paint& paint) {
  const Rect clip = c.clip();
  if (!clip.contains(seed)) return false;
  Surface& s = c.surface();
  const int w = clip.width();
  std::vector<uint8_t> seen(static_cast<size_t>(w) * clip.height(), 0);
  // Pixel x of row y may be filled: not filled yet, and of the colour (surface mode) or
  // not of it (border mode).
  auto row_test = [&](int y) {
    struct Row {
      const Pixel* px;
      const uint8_t* seen;
      int left;
      Pixel color;
      bool surface;
      bool operator()(int x) const {
        return !seen[x - left] && (((px[x] & 0x00FFFFFF) == color) == surface);
      }
    };
    return Row{s.row(y), &seen[static_cast<size_t>(y - clip.top) * w], clip.left, color, surface_mode};
  };
  if (!row_test(seed.y)(seed.x)) return false;
  // Scanline fill: a seed grows to its whole run in the row; the row it did not come from
  // gets one seed per run of fillable pixels next to the run, and the row it came from only
  // beyond the part the parent run already covered. Pixels are painted as their run is
  // found; `seen` keeps painted pixels from being tested again, and untested pixels still
  // have their original colours.
  struct Seed {
    int x, y;
    int from_y;       // the row of the parent run (== y for the first seed)
    int px0, px1;     // the parent run
  };
  std::vector<Seed> stack{{seed.x, seed.y, seed.y, 0, 0}};
  auto scan = [&](int ny, int a, int b, int x0, int x1, int y) {
    if (ny < clip.top || ny >= clip.bottom || a >= b) return;
    auto next = row_test(ny);
    bool in = false;
    for (int x = a; x < b; ++x) {
      bool f = next(x);
      if (f && !in) stack.push_back({x, ny, y, x0, x1});
      in = f;
    }
  };
  while (!stack.empty()) {
    Seed p = stack.back();
    stack.pop_back();
    auto here = row_test(p.y);
    if (!here(p.x)) continue;
    int x0 = p.x, x1 = p.x + 1;
    while (x0 > clip.left && here(x0 - 1)) --x0;
    while (x1 < clip.right && here(x1)) ++x1;
    uint8_t* mark = &seen[static_cast<size_t>(p.y - clip.top) * w];
    std::memset(mark + (x0 - clip.left), 1, static_cast<size_t>(x1 - x0));
    c.span(p.y, x0, x1, paint);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny == p.from_y && ny != p.y) {
        scan(ny, x0, std::min(x1, p.px0), x0, x1, p.y);
        scan(ny, std::max(x0, p.px1), x1, x0, x1, p.y);
      } else {
        scan(ny, x0, x1, x0, x1, p.y);
      }
    }
  }
  c.done();
  return true;
}

}  // namespace zintar::platform::gdi
