// The flood fill against a plain reference: a breadth-first walk over single pixels that
// finds the 4-connected area of fillable pixels (by their colours before the fill) inside
// the clip and paints each of them alone. Shapes with narrow passages, holes, noise and
// clip edges, both modes, every kind of paint and a mix mode that changes what it paints
// over; every seed of a grid, so that seeds on borders, outside the clip and in small
// pockets are among them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/constants.h"
#include "platform/gdi/raster.h"

namespace zintar::platform::gdi {
namespace {

constexpr int kW = 83, kH = 61;  // odd sizes: rows end in every position of a pixel block
constexpr Pixel kWhitePx = 0x00FFFFFF, kBlackPx = 0, kRedPx = 0x00FF0000, kBluePx = 0x000000FF;
constexpr Pixel kGreyPx = 0x00808080, kAlpha = 0xFF000000;

void put(Surface& s, int x, int y, Pixel p) {
  if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) s.row(y)[x] = p;
}

// The shapes: black walls on white unless said otherwise.
Surface ring() {
  Surface s(kW, kH, kWhitePx);
  const int cx = 40, cy = 30, r = 26;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d >= (r - 1) * (r - 1) && d <= r * r) put(s, x, y, kBlackPx);
    }
  // A second, small ring inside: a hole the fill has to go round.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int d = (x - 48) * (x - 48) + (y - 26) * (y - 26);
      if (d >= 16 && d <= 25) put(s, x, y, kBlackPx);
    }
  return s;
}

// A square spiral of one-pixel walls with one-pixel passages.
Surface spiral() {
  Surface s(kW, kH, kWhitePx);
  int l = 1, t = 1, r = kW - 2, b = kH - 2;
  int x = l, y = t;
  put(s, x, y, kBlackPx);
  while (l <= r && t <= b) {
    for (; x < r; ++x) put(s, x, y, kBlackPx);
    for (; y < b; ++y) put(s, x, y, kBlackPx);
    l += 2;
    for (; x > l - 2; --x) put(s, x, y, kBlackPx);
    t += 2;
    for (; y > t; --y) put(s, x, y, kBlackPx);
    r -= 2;
    b -= 2;
    put(s, x, y, kBlackPx);
    if (x >= r || y >= b) break;
  }
  return s;
}

// A perfect maze on a grid of two-pixel cells: one-pixel passages, every turn there is.
Surface maze() {
  Surface s(kW, kH, kBlackPx);
  const int cw = (kW - 1) / 2, ch = (kH - 1) / 2;
  std::vector<char> seen(static_cast<size_t>(cw) * ch, 0);
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = 1;
  put(s, 1, 1, kWhitePx);
  while (!stack.empty()) {
    auto [cx, cy] = stack.back();
    std::vector<std::pair<int, int>> next;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      int nx = cx + dx, ny = cy + dy;
      if (nx >= 0 && ny >= 0 && nx < cw && ny < ch && !seen[static_cast<size_t>(ny) * cw + nx]) next.push_back({nx, ny});
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    auto [nx, ny] = next[rng() % next.size()];
    seen[static_cast<size_t>(ny) * cw + nx] = 1;
    put(s, 1 + cx + nx, 1 + cy + ny, kWhitePx);  // the wall between the two cells
    put(s, 1 + 2 * nx, 1 + 2 * ny, kWhitePx);
    stack.push_back({nx, ny});
  }
  return s;
}

// Random black pixels: many small areas, runs that split and join again.
Surface noise(unsigned seed, int percent, bool alpha) {
  Surface s(kW, kH, kWhitePx);
  std::mt19937 rng(seed);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Pixel p = static_cast<int>(rng() % 100) < percent ? kBlackPx : kWhitePx;
      // Bits above the colour are not part of it.
      if (alpha && rng() % 3 == 0) p |= kAlpha;
      put(s, x, y, p);
    }
  return s;
}

// Teeth hanging from the top and rising from the bottom: U-shaped areas whose runs meet
// again from both sides, and walls along the edges of the surface.
Surface comb() {
  Surface s(kW, kH, kGreyPx);
  for (int x = 0; x < kW; ++x) {
    if (x % 4 == 1)
      for (int y = 0; y < kH - 6; ++y) put(s, x, y, kBlackPx);
    if (x % 4 == 3)
      for (int y = 6; y < kH; ++y) put(s, x, y, kBlackPx);
  }
  for (int y = 20; y < 24; ++y)
    for (int x = 10; x < 70; ++x) put(s, x, y, kBlackPx);
  return s;
}

enum class Shape { Ring, Spiral, Maze, Noise, NoiseAlpha, Comb };

Surface make(Shape sh) {
  switch (sh) {
    case Shape::Ring: return ring();
    case Shape::Spiral: return spiral();
    case Shape::Maze: return maze();
    case Shape::Noise: return noise(11, 40, false);
    case Shape::NoiseAlpha: return noise(12, 35, true);
    case Shape::Comb: return comb();
  }
  return {};
}

const Surface& pattern_cell() {
  static const Surface p = [] {
    Surface s(8, 8, kBluePx);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((x * 3 + y * 5) % 7 < 3) s.row(y)[x] = 0x00123456;
    return s;
  }();
  return p;
}

enum class Brush { Red, White, Black, HatchOpaque, HatchClear, Pattern };

Paint paint_of(Brush b) {
  Paint p;
  p.kind = Paint::Solid;
  switch (b) {
    case Brush::Red: p.color = kRedPx; break;
    case Brush::White: p.color = kWhitePx; break;
    case Brush::Black: p.color = kBlackPx; break;
    case Brush::HatchOpaque:
    case Brush::HatchClear:
      p.kind = Paint::Hatch;
      p.color = kBluePx;
      p.back = kBlackPx;  // the background of the hatch is the border colour
      p.opaque = b == Brush::HatchOpaque;
      p.hatch = 5;
      p.origin = {3, 1};
      break;
    case Brush::Pattern:
      p.kind = Paint::Pattern;
      p.pattern = &pattern_cell();
      p.origin = {-2, 5};
      break;
  }
  return p;
}

// The reference fill: returns whether anything was fillable and paints `out`.
bool reference_fill(Surface& out, Rect clip, Point seed, Pixel color, bool surface_mode, const Paint& paint, int rop2) {
  clip = clip.intersect(out.bounds());
  if (!clip.contains(seed)) return false;
  const Surface before = out;
  auto fillable = [&](int x, int y) { return ((before.at(x, y) & 0x00FFFFFF) == color) == surface_mode; };
  if (!fillable(seed.x, seed.y)) return false;
  std::vector<char> in(static_cast<size_t>(out.width()) * out.height(), 0);
  std::deque<Point> todo{seed};
  in[static_cast<size_t>(seed.y) * out.width() + seed.x] = 1;
  Canvas c(out, clip, rop2);
  while (!todo.empty()) {
    Point p = todo.front();
    todo.pop_front();
    c.span(p.y, p.x, p.x + 1, paint);
    for (Point n : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      if (!clip.contains(n)) continue;
      char& mark = in[static_cast<size_t>(n.y) * out.width() + n.x];
      if (mark || !fillable(n.x, n.y)) continue;
      mark = 1;
      todo.push_back(n);
    }
  }
  return true;
}

struct Case {
  const char* name;
  Shape shape;
  Rect clip;
  bool surface_mode;
  Pixel color;  // border colour, or the colour of the area in surface mode
  Brush brush;
  int rop2;
};

const Rect kAll{0, 0, kW, kH};
const Rect kInner{7, 5, 71, 50};  // cuts through walls and passages
const Rect kBeyond{-10, 13, kW + 10, kH + 10};

const Case kCases[] = {
    {"ring", Shape::Ring, kAll, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"ring, fill in the border colour", Shape::Ring, kAll, false, kBlackPx, Brush::Black, kR2CopyPen},
    {"ring, fill in the colour it crosses", Shape::Ring, kAll, false, kBlackPx, Brush::White, kR2CopyPen},
    {"ring, clipped", Shape::Ring, kInner, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"ring, surface mode", Shape::Ring, kAll, true, kWhitePx, Brush::Red, kR2CopyPen},
    {"ring, surface mode, fill in the surface colour", Shape::Ring, kAll, true, kWhitePx, Brush::White, kR2CopyPen},
    {"ring, xor", Shape::Ring, kAll, false, kBlackPx, Brush::Red, kR2XorPen},
    {"ring, xor white to black", Shape::Ring, kBeyond, false, kBlackPx, Brush::White, kR2XorPen},
    {"ring, opaque hatch in the border colour", Shape::Ring, kAll, false, kBlackPx, Brush::HatchOpaque, kR2CopyPen},
    {"spiral", Shape::Spiral, kAll, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"spiral, clipped", Shape::Spiral, kInner, false, kBlackPx, Brush::Pattern, kR2CopyPen},
    {"spiral, surface mode on the walls", Shape::Spiral, kAll, true, kBlackPx, Brush::Red, kR2CopyPen},
    {"maze", Shape::Maze, kAll, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"maze, surface mode, hatch", Shape::Maze, kAll, true, kWhitePx, Brush::HatchClear, kR2CopyPen},
    {"maze, clipped, xor", Shape::Maze, kInner, false, kBlackPx, Brush::Pattern, kR2XorPen},
    {"noise", Shape::Noise, kAll, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"noise, fill in the colour it crosses", Shape::Noise, kAll, false, kBlackPx, Brush::White, kR2CopyPen},
    {"noise, surface mode, fill in the surface colour", Shape::Noise, kInner, true, kWhitePx, Brush::White, kR2CopyPen},
    {"noise, not", Shape::Noise, kAll, true, kWhitePx, Brush::Red, kR2Not},
    {"noise with bits above the colour", Shape::NoiseAlpha, kAll, false, kBlackPx, Brush::HatchOpaque, kR2CopyPen},
    {"noise with bits above the colour, surface mode", Shape::NoiseAlpha, kBeyond, true, kWhitePx, Brush::Red, kR2XorPen},
    {"comb", Shape::Comb, kAll, false, kBlackPx, Brush::Red, kR2CopyPen},
    {"comb, border colour absent", Shape::Comb, kAll, false, kBluePx, Brush::Pattern, kR2CopyPen},
    {"comb, surface mode", Shape::Comb, kInner, true, kGreyPx, Brush::HatchOpaque, kR2CopyPen},
    {"comb, surface mode, xor", Shape::Comb, kAll, true, kGreyPx, Brush::Black, kR2XorPen},
};

TEST(FloodFill, PaintsWhatAPixelByPixelFillPaints) {
  for (const Case& k : kCases) {
    const Surface shape = make(k.shape);
    const Paint paint = paint_of(k.brush);
    int differing_seeds = 0;
    for (int sy = -1; sy <= kH; sy += 3) {
      for (int sx = -2; sx <= kW; sx += 5) {
        const Point seed{sx, sy};
        Surface want = shape;
        bool want_ok = reference_fill(want, k.clip, seed, k.color, k.surface_mode, paint, k.rop2);
        Surface got = shape;
        Canvas c(got, k.clip, k.rop2);
        bool got_ok = raster_flood(c, seed, k.color, k.surface_mode, paint);
        bool same = got_ok == want_ok;
        for (int y = 0; same && y < kH; ++y)
          for (int x = 0; same && x < kW; ++x)
            if (got.at(x, y) != want.at(x, y)) {
              ADD_FAILURE() << k.name << ": seed " << sx << "," << sy << " pixel " << x << "," << y << " is "
                            << std::hex << got.at(x, y) << ", the reference has " << want.at(x, y);
              same = false;
            }
        if (got_ok != want_ok) ADD_FAILURE() << k.name << ": seed " << sx << "," << sy << " returned " << got_ok;
        if (!same && ++differing_seeds > 3) break;
      }
      if (differing_seeds > 3) break;
    }
  }
}

// A surface far wider than any pixel block, filled from its middle: long runs in both
// directions, on a surface that has no pixels in memory before the fill.
TEST(FloodFill, FillsLongRunsOnASurfaceNotYetMade) {
  Surface got(1500, 40, kWhitePx);
  Surface want(1500, 40, kWhitePx);
  Paint red;
  red.kind = Paint::Solid;
  red.color = kRedPx;
  Canvas c(got, {3, 2, 1497, 40}, kR2CopyPen);
  ASSERT_TRUE(raster_flood(c, {751, 20}, kBlackPx, false, red));
  ASSERT_TRUE(reference_fill(want, {3, 2, 1497, 40}, {751, 20}, kBlackPx, false, red, kR2CopyPen));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 1500; ++x) ASSERT_EQ(got.at(x, y), want.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zintar::platform::gdi
