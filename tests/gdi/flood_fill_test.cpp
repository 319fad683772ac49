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

// Random fixtures: blobs with holes, one-pixel diagonal walls (which a 4-connected fill
// must not pass, and which leak where they have a gap), near-misses of the border colour
// and bits above the colour, on surfaces of many widths (rows ending anywhere in a block of
// pixels or a word of marks), random clips, paints, pattern origins and mix modes, seeds
// anywhere including the edges of the clip and outside it. Also checks that a fill marks
// its surface (and the screen, for a surface shown there) changed exactly once.
struct RandomFixture {
  Surface shape;
  Rect clip;
  bool surface_mode = false;
  Pixel color = 0;
  Paint paint;
  Surface pattern;
  int rop2 = kR2CopyPen;
  std::vector<Point> seeds;
};

RandomFixture random_fixture(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  RandomFixture f;
  const int w = pick(1, 4) == 1 ? pick(1, 12) : pick(20, 300), h = pick(1, 4) == 1 ? pick(1, 6) : pick(8, 60);
  const Pixel palette[] = {kWhitePx, kBlackPx, kRedPx, kGreyPx, 0x00000001, kBlackPx | kAlpha, kWhitePx | kAlpha};
  const Pixel back = pick(0, 3) == 0 ? kGreyPx : kWhitePx;
  Surface s(w, h, back);
  // Blobs of the border colour, some with a hole of the background inside.
  for (int n = pick(0, 6); n > 0; --n) {
    int cx = pick(0, w - 1), cy = pick(0, h - 1), r = pick(1, 25), hole = pick(0, 1) ? pick(0, r - 1) : -1;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d <= r * r) put(s, x, y, d < hole * hole ? back : kBlackPx);
      }
  }
  // Rings of the border colour with a gap or two now and then.
  for (int n = pick(0, 3); n > 0; --n) {
    int cx = pick(0, w - 1), cy = pick(0, h - 1), r = pick(2, 40), gaps = pick(0, 2);
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d >= (r - 1) * (r - 1) && d <= r * r && !(gaps && (x + 3 * y) % (29 + gaps) == 0)) put(s, x, y, kBlackPx);
      }
  }
  // One-pixel diagonal walls: only corners touch, so a 4-connected fill stops at them.
  for (int n = pick(0, 4); n > 0; --n) {
    int x = pick(0, w - 1), y = pick(0, h - 1), dx = pick(0, 1) ? 1 : -1, len = pick(3, 80), gap = pick(0, 3) ? -1 : pick(0, len);
    for (int i = 0; i < len; ++i)
      if (i != gap) put(s, x + i * dx, y + i, kBlackPx);
  }
  // Sprinkled pixels of other colours, near-misses of the border colour among them.
  for (int n = pick(0, w * h / 8); n > 0; --n) put(s, pick(0, w - 1), pick(0, h - 1), palette[pick(0, 6)]);
  f.shape = std::move(s);

  switch (pick(0, 3)) {
    case 0: f.clip = {0, 0, w, h}; break;
    case 1: f.clip = {-pick(0, 20), -pick(0, 20), w + pick(0, 20), h + pick(0, 20)}; break;
    default: {
      int l = pick(0, w - 1), t = pick(0, h - 1);
      f.clip = {l, t, pick(l + 1, w), pick(t + 1, h)};
    }
  }
  f.surface_mode = pick(0, 2) == 0;
  if (f.surface_mode) f.color = pick(0, 4) == 0 ? palette[pick(0, 6)] & 0x00FFFFFF : back;
  else f.color = pick(0, 5) == 0 ? palette[pick(0, 6)] & 0x00FFFFFF : kBlackPx;

  const int kind = pick(0, 9);
  f.paint.origin = {pick(-9, 9), pick(-9, 9)};
  if (kind < 5) {
    f.paint.kind = Paint::Solid;
    f.paint.color = kind == 0 ? f.color : kind == 1 ? back : palette[pick(0, 6)] & 0x00FFFFFF;
  } else if (kind < 7) {
    f.paint.kind = Paint::Hatch;
    f.paint.hatch = pick(0, 5);
    f.paint.color = palette[pick(0, 6)] & 0x00FFFFFF;
    f.paint.back = pick(0, 1) ? f.color : kRedPx;
    f.paint.opaque = pick(0, 1);
  } else if (kind < 9) {
    // A colour pattern, or a monochrome one that takes the paint's two colours.
    const bool mono = pick(0, 1);
    f.pattern = Surface(8, 8, 0);
    if (mono) f.pattern.set_bits(1);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        f.pattern.row(y)[x] = mono ? (pick(0, 1) ? kWhitePx : kBlackPx) : palette[pick(0, 6)] & 0x00FFFFFF;
    f.paint.kind = Paint::Pattern;
    f.paint.color = f.color;
    f.paint.back = kBluePx;
  } else {
    f.paint.kind = Paint::None;
  }
  f.rop2 = pick(0, 2) ? kR2CopyPen : pick(1, 16);

  const Rect in = f.clip.intersect(f.shape.bounds());
  f.seeds = {{in.left, in.top}, {in.right - 1, in.bottom - 1}, {in.left - 1, in.top}, {pick(0, w - 1), in.bottom}};
  for (int n = 0; n < 4; ++n) f.seeds.push_back({pick(0, w - 1), pick(0, h - 1)});
  return f;
}

TEST(FloodFill, PaintsWhatAPixelByPixelFillPaintsOnRandomFixtures) {
  std::mt19937 rng(20261225);
  int failures = 0;
  for (int i = 0; i < 400 && failures < 5; ++i) {
    RandomFixture f = random_fixture(rng);
    if (f.paint.kind == Paint::Pattern) f.paint.pattern = &f.pattern;
    for (Point seed : f.seeds) {
      Surface want = f.shape;
      const bool want_ok = reference_fill(want, f.clip, seed, f.color, f.surface_mode, f.paint, f.rop2);
      Surface got = f.shape;
      got.set_on_screen(i % 2 == 0);
      const uint64_t version = got.version(), screen = Surface::screen_changes();
      Canvas c(got, f.clip, f.rop2);
      const bool got_ok = raster_flood(c, seed, f.color, f.surface_mode, f.paint);
      const uint64_t changes = got_ok && f.paint.kind != Paint::None ? 1 : 0;
      std::string where = "fixture " + std::to_string(i) + " (" + std::to_string(f.shape.width()) + "x" +
                          std::to_string(f.shape.height()) + ", paint " + std::to_string(f.paint.kind) + ", mix " +
                          std::to_string(f.rop2) + (f.surface_mode ? ", surface mode" : ", border mode") + "), seed " +
                          std::to_string(seed.x) + "," + std::to_string(seed.y);
      EXPECT_EQ(got_ok, want_ok) << where;
      EXPECT_EQ(got.version() - version, changes) << where;
      EXPECT_EQ(Surface::screen_changes() - screen, i % 2 == 0 ? changes : 0) << where;
      bool same = true;
      for (int y = 0; same && y < got.height(); ++y)
        for (int x = 0; same && x < got.width(); ++x)
          if (got.at(x, y) != want.at(x, y)) {
            ADD_FAILURE() << where << ": pixel " << x << "," << y << " is " << std::hex << got.at(x, y)
                          << ", the reference has " << want.at(x, y);
            same = false;
          }
      if (!same || got_ok != want_ok) ++failures;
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
