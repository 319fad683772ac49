// The rasteriser's rules, each shown on a small bitmap: which boundary pixels belong to a
// figure, how pens and brushes paint, and that no input makes it write outside its clip.
#include <chrono>

#include "tests/gdi/canvas_fixture.h"

namespace zintar::platform::gdi::test {
namespace {

using Raster = CanvasTest;

TEST_F(Raster, RectangleLeavesOutItsRightAndBottomEdge) {
  use_brush(create_solid_brush(kRed));
  rectangle(dc, 2, 1, 7, 5);
  EXPECT_EQ(art(0, 0, 9, 6),
            ".........\n"
            "..#####..\n"
            "..#rrr#..\n"
            "..#rrr#..\n"
            "..#####..\n"
            ".........\n");
}

TEST_F(Raster, WithoutAPenTheFillIsOnePixelSmaller) {
  use_pen(kPsNull, 0, kBlack);
  use_brush(create_solid_brush(kRed));
  rectangle(dc, 2, 1, 7, 5);
  ellipse(dc, 10, 1, 12, 3);
  EXPECT_EQ(art(0, 0, 13, 6),
            ".............\n"
            "..rrrr....r..\n"
            "..rrrr.......\n"
            "..rrrr.......\n"
            ".............\n"
            ".............\n");
}

TEST_F(Raster, AWidePenIsCentredOnTheOutlineAndAnInsideFramePenStaysInside) {
  use_brush(create_solid_brush(kRed));
  use_pen(kPsSolid, 3, kBlue);
  rectangle(dc, 3, 3, 10, 9);
  use_pen(kPsInsideFrame, 3, kBlue);
  rectangle(dc, 13, 3, 20, 9);
  EXPECT_EQ(art(0, 1, 22, 10),
            "......................\n"
            "..bbbbbbbbb...........\n"
            "..bbbbbbbbb..bbbbbbb..\n"
            "..bbbbbbbbb..bbbbbbb..\n"
            "..bbbrrrbbb..bbbbbbb..\n"
            "..bbbrrrbbb..bbbbbbb..\n"
            "..bbbbbbbbb..bbbbbbb..\n"
            "..bbbbbbbbb..bbbbbbb..\n"
            "..bbbbbbbbb...........\n"
            "......................\n");
}

struct LineCase {
  Point a, b;
  std::vector<Point> lit;
};

TEST_F(Raster, ALineLightsEveryPixelButItsLast) {
  const LineCase cases[] = {
      {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // halfway rounds towards the start
      {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
      {{5, 5}, {5, 5}, {}},
  };
  for (const auto& c : cases) {
    clear(kWhite);
    move_to(dc, c.a.x, c.a.y);
    line_to(dc, c.b.x, c.b.y);
    EXPECT_EQ(count(kBlack), static_cast<int>(c.lit.size()));
    for (Point p : c.lit) EXPECT_EQ(at(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(current_position(dc), c.b);
  }
}

TEST_F(Raster, AnEllipseTouchesTheEdgesOfItsBoxAndIsSymmetric) {
  make(16, 16);
  ellipse(dc, 1, 2, 11, 12);  // pixels 1..10 and 2..11
  int minx = 99, maxx = -1, miny = 99, maxy = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (at(x, y) == kBlack) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
        EXPECT_EQ(at(11 - x, y), kBlack) << x << "," << y;
        EXPECT_EQ(at(x, 13 - y), kBlack) << x << "," << y;
      }
  EXPECT_EQ(minx, 1);
  EXPECT_EQ(maxx, 10);
  EXPECT_EQ(miny, 2);
  EXPECT_EQ(maxy, 11);
  // The outline is closed: filling its inside does not reach the outside.
  use_brush(create_solid_brush(kRed));
  flood_fill(dc, 6, 7, kBlack);
  EXPECT_EQ(at(0, 0), kWhite);
  EXPECT_EQ(at(1, 2), kWhite);  // a corner of the box is outside the ellipse
  EXPECT_GT(count(kRed), 40);
}

TEST_F(Raster, ArcsRunCounterClockwiseFromTheStartRadial) {
  make(24, 24);
  // From the radial to the right to the one straight up: the upper right quarter only.
  arc(dc, 2, 2, 22, 22, 30, 12, 12, 0);
  int upper_right = 0, elsewhere = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (at(x, y) == kBlack) (x >= 11 && y <= 12 ? upper_right : elsewhere)++;
  EXPECT_GT(upper_right, 10);
  EXPECT_EQ(elsewhere, 0);
  // Swapping the points takes the other three quarters.
  clear(kWhite);
  arc(dc, 2, 2, 22, 22, 12, 0, 30, 12);
  EXPECT_EQ(at(2, 12), kBlack);   // leftmost point
  EXPECT_EQ(at(12, 21), kBlack);  // bottom point
  EXPECT_EQ(at(19, 4), kWhite);   // inside the upper right quarter of the outline
}

TEST_F(Raster, PiesAndChordsAreClosedFigures) {
  make(32, 32);
  for (int kind = 0; kind < 2; ++kind) {
    clear(kWhite);
    use_brush(get_stock_object(kNullBrush));
    if (kind == 0) pie(dc, 2, 2, 30, 30, 30, 16, 2, 2);  // from the right to the upper left
    else chord(dc, 2, 2, 30, 30, 30, 16, 2, 2);
    use_brush(create_solid_brush(kRed));
    ASSERT_TRUE(flood_fill(dc, 20, 8, kBlack)) << kind;
    // Nothing leaked out of the figure.
    EXPECT_EQ(at(0, 0), kWhite) << kind;
    EXPECT_EQ(at(16, 28), kWhite) << kind;
    EXPECT_EQ(at(31, 31), kWhite) << kind;
    EXPECT_GT(count(kRed), 100) << kind;
  }
}

TEST_F(Raster, FloodFillStopsAtTheBorderColourOrFillsToTheEdges) {
  rectangle(dc, 2, 2, 8, 6);  // a ring of 16 black pixels around 4 x 2
  use_brush(create_solid_brush(kRed));
  EXPECT_TRUE(flood_fill(dc, 4, 3, kBlack));
  EXPECT_EQ(count(kRed), 4 * 2);
  use_brush(create_solid_brush(kBlue));
  EXPECT_TRUE(flood_fill(dc, 0, 0, kBlack));
  EXPECT_EQ(count(kBlue), 24 * 16 - 16 - 8);
  // A seed on the border colour itself, or outside the surface, fills nothing.
  EXPECT_FALSE(flood_fill(dc, 2, 2, kBlack));
  EXPECT_FALSE(flood_fill(dc, 100, 3, kBlack));
  // A border colour that encloses nothing: everything is filled, up to the edges.
  use_brush(create_solid_brush(kGreen));
  EXPECT_TRUE(flood_fill(dc, 0, 0, kRed - 1));
  EXPECT_EQ(count(kGreen), 24 * 16);
}

TEST_F(Raster, HatchesPaintTheirLinesOverTheBackgroundMode) {
  use_pen(kPsNull, 0, kBlack);
  use_brush(create_hatch_brush(kHsHorizontal, kBlue));
  set_bk_color(dc, kRed);
  rectangle(dc, 0, 0, 5, 10);  // fills 0..3 x 0..8
  EXPECT_EQ(art(0, 6, 5, 3),
            "rrrr.\n"
            "bbbb.\n"
            "rrrr.\n");
  clear(kWhite);
  set_bk_mode(dc, kTransparent);
  rectangle(dc, 0, 0, 5, 10);
  EXPECT_EQ(count(kRed), 0);
  EXPECT_EQ(count(kBlue), 4);
}

TEST_F(Raster, DashesRunAlongTheLineAndTheirGapsTakeTheBackgroundWhenOpaque) {
  make(40, 3);
  use_pen(kPsDash, 1, kBlue);
  set_bk_color(dc, kRed);
  move_to(dc, 0, 1);
  line_to(dc, 30, 1);
  EXPECT_EQ(art(0, 1, 31, 1), std::string(18, 'b') + std::string(6, 'r') + std::string(6, 'b') + ".\n");
  set_bk_mode(dc, kTransparent);
  clear(kWhite);
  move_to(dc, 0, 1);
  line_to(dc, 30, 1);
  EXPECT_EQ(art(0, 1, 31, 1), std::string(18, 'b') + std::string(6, '.') + std::string(6, 'b') + ".\n");
}

TEST_F(Raster, AWideDashedPenIsSolid) {
  Handle p = create_pen(kPsDot, 2, kBlack);
  PenInfo info;
  ASSERT_TRUE(get_pen(p, info));
  EXPECT_EQ(info.style, kPsSolid);
}

TEST_F(Raster, DrawingTwiceWithXorRestoresThePicture) {
  use_brush(create_solid_brush(kRed));
  ellipse(dc, 1, 1, 20, 14);
  std::string before = art();
  set_rop2(dc, kR2XorPen);
  use_pen(kPsSolid, 2, kBlue);
  for (int i = 0; i < 2; ++i) {
    rectangle(dc, 4, 3, 18, 12);
    move_to(dc, 0, 0);
    line_to(dc, 23, 15);
  }
  EXPECT_EQ(art(), before);
}

TEST_F(Raster, NothingIsWrittenOutsideTheSurfaceAndHugeFiguresStayCheap) {
  // A bitmap inside a larger one would show writes beyond its edges; here the memory
  // checker does, and the pixels count.
  auto start = std::chrono::steady_clock::now();
  use_brush(create_solid_brush(kRed));
  // Each figure with the thin pen and with a pen about as wide as the figure: a long line
  // (or a pie's radius) with a wide pen costs what its visible rows cost, not its width at
  // every step.
  for (int v : {30000, 500000, 2000000}) {
    for (int width : {1, 30001}) {
      use_pen(kPsSolid, width, kBlack);
      rectangle(dc, -v, -v, v, v);
      ellipse(dc, -v, -v, v, v);
      pie(dc, -v, -v, v, v, v, 0, -v, v);
      chord(dc, -v, 3, v, v, 0, -v, v, 0);
      arc(dc, -v, -v, v, v, 1, 1, 1, 1);
      round_rect(dc, -v, -v, v, v, v, v);
      move_to(dc, -v, -v);
      line_to(dc, v, v / 3);
      flood_fill(dc, 5, 5, kBlue);
    }
  }
  // Generous: only a runaway loop over the whole figure would take this long.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(Raster, StartAndEndOnOneRadialGiveTheWholeEllipse) {
  make(20, 20);
  arc(dc, 0, 0, 20, 20, 20, 10, 20, 10);
  Handle b = create_bitmap(20, 20, 24);
  Handle dc2 = create_compatible_dc(0);
  select_object(dc2, b);
  fill_rect(dc2, {0, 0, 20, 20}, get_stock_object(kWhiteBrush));
  select_object(dc2, get_stock_object(kNullBrush));
  ellipse(dc2, 0, 0, 20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(x, y), get_pixel(dc2, x, y)) << x << "," << y;
}

TEST_F(Raster, RoundedCornersStayInsideTheBox) {
  round_rect(dc, 2, 2, 20, 14, 8, 6);
  EXPECT_EQ(at(2, 2), kWhite);    // the corner is cut
  EXPECT_EQ(at(2, 8), kBlack);    // the straight left edge
  EXPECT_EQ(at(10, 2), kBlack);   // the straight top edge
  EXPECT_EQ(at(19, 8), kBlack);   // the right edge is the last column inside
  EXPECT_EQ(at(20, 8), kWhite);
  EXPECT_EQ(at(10, 13), kBlack);  // the bottom edge is the last row inside
  EXPECT_EQ(at(10, 14), kWhite);
}

}  // namespace
}  // namespace zintar::platform::gdi::test
