// Rectangles and rectangle fills are painted a whole box at a time; a rounded rectangle
// whose corners are too small to round goes row by row through the outline walk every
// other figure takes. Both must give the same pixels for every pen, brush, mix mode and
// clip, on a background of many colours, so that a mix with the destination shows.
#include <string>
#include <vector>

#include "tests/gdi/canvas_fixture.h"

namespace zintar::platform::gdi::test {
namespace {

constexpr int kW = 61, kH = 37;

struct Board {
  Handle bmp = 0, dc = 0;
  Board() {
    bmp = create_bitmap(kW, kH, 24);
    dc = create_compatible_dc(0);
    select_object(dc, bmp);
    // Every pixel a different colour.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) set_pixel(dc, x, y, rgb(x * 4, y * 7, (x * 13 + y * 5) & 255));
  }
  std::vector<ColorRef> pixels() const {
    std::vector<ColorRef> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) v.push_back(get_pixel(dc, x, y));
    return v;
  }
};

struct PenCase {
  const char* name;
  int style, width;
};
struct BrushCase {
  const char* name;
  Handle (*make)();
  int bk_mode;
};

Handle solid() { return create_solid_brush(rgb(200, 30, 90)); }
Handle hatch() { return create_hatch_brush(5, rgb(10, 220, 40)); }
Handle hollow() { return get_stock_object(kNullBrush); }
Handle pattern() {
  Handle b = create_bitmap(8, 8, 24);
  Handle dc = create_compatible_dc(0);
  select_object(dc, b);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) set_pixel(dc, x, y, rgb(x * 30, y * 30, 77));
  delete_dc(dc);
  return create_pattern_brush(b);
}

const PenCase kPens[] = {{"null", kPsNull, 0}, {"solid", kPsSolid, 1}, {"inside", kPsInsideFrame, 1},
                         {"inside3", kPsInsideFrame, 3}};
const BrushCase kBrushes[] = {{"solid", solid, kOpaque},        {"hatch-opaque", hatch, kOpaque},
                              {"hatch-transparent", hatch, kTransparent}, {"pattern", pattern, kOpaque},
                              {"hollow", hollow, kOpaque}};
const int kMixes[] = {kR2CopyPen, kR2XorPen, kR2Not, kR2MergePen, kR2NotCopyPen, kR2MaskPenNot, kR2Black};
// Boxes of every kind: ordinary, reversed corners, thin, tiny, wider than the fill's
// vector steps, partly and wholly outside the bitmap.
const Rect kBoxes[] = {{3, 4, 40, 30},   {40, 30, 3, 4},  {5, 5, 6, 20},   {5, 5, 30, 6},   {7, 7, 8, 8},
                       {7, 7, 9, 9},     {7, 7, 10, 10},  {2, 3, 19, 5},   {1, 1, 60, 36},  {-9, -4, 20, 15},
                       {50, 20, 90, 60}, {-30, -30, -2, -2}, {0, 0, kW, kH}, {11, 2, 29, 3}};

// Draws every case with one way of painting a rectangle; returns the pictures, one per case.
std::vector<std::vector<ColorRef>> pictures(bool (*draw)(Handle, const Rect&), bool clipped) {
  std::vector<std::vector<ColorRef>> out;
  for (const PenCase& pen : kPens)
    for (const BrushCase& brush : kBrushes)
      for (int mix : kMixes) {
        Board b;
        select_object(b.dc, create_pen(pen.style, pen.width, rgb(20, 40, 250)));
        select_object(b.dc, brush.make());
        set_bk_mode(b.dc, brush.bk_mode);
        set_bk_color(b.dc, rgb(250, 250, 0));
        set_rop2(b.dc, mix);
        if (clipped) intersect_clip_rect(b.dc, {6, 3, 47, 25});
        for (const Rect& r : kBoxes) draw(b.dc, r);
        out.push_back(b.pixels());
        delete_dc(b.dc);
      }
  return out;
}

std::string case_name(size_t i) {
  size_t per_pen = std::size(kBrushes) * std::size(kMixes);
  const PenCase& p = kPens[i / per_pen];
  const BrushCase& b = kBrushes[(i % per_pen) / std::size(kMixes)];
  return std::string(p.name) + " pen, " + b.name + " brush, mix " + std::to_string(kMixes[i % std::size(kMixes)]);
}

class RectangleFill : public CanvasTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RectangleFill, ARectangleIsTheRoundedRectangleWithoutCorners) {
  bool clipped = GetParam();
  auto rect = pictures([](Handle dc, const Rect& r) { return rectangle(dc, r.left, r.top, r.right, r.bottom); }, clipped);
  auto round = pictures([](Handle dc, const Rect& r) { return round_rect(dc, r.left, r.top, r.right, r.bottom, 0, 0); },
                        clipped);
  ASSERT_EQ(rect.size(), round.size());
  for (size_t i = 0; i < rect.size(); ++i) {
    if (rect[i] == round[i]) continue;
    size_t at = 0;
    while (rect[i][at] == round[i][at]) ++at;
    ADD_FAILURE() << case_name(i) << ": first difference at " << at % kW << "," << at / kW;
  }
}

TEST_P(RectangleFill, AFilledRectangleIsTheRectangleWithoutAPenOnePixelLarger) {
  // The fill takes the brush given to it, copies it whatever the mix mode, and covers its
  // rectangle exactly.
  bool clipped = GetParam();
  for (const BrushCase& brush : kBrushes) {
    Board fill, figure;
    Handle h = brush.make();
    for (Handle dc : {fill.dc, figure.dc}) {
      set_bk_mode(dc, brush.bk_mode);
      set_bk_color(dc, rgb(250, 250, 0));
      if (clipped) intersect_clip_rect(dc, {6, 3, 47, 25});
    }
    select_object(figure.dc, h);
    select_object(figure.dc, get_stock_object(kNullPen));
    for (const Rect& r : kBoxes) {
      fill_rect(fill.dc, r, h);
      Rect n = r.normalized();
      rectangle(figure.dc, n.left, n.top, n.right + 1, n.bottom + 1);
    }
    EXPECT_EQ(fill.pixels(), figure.pixels()) << brush.name;
    delete_dc(fill.dc);
    delete_dc(figure.dc);
  }
}

INSTANTIATE_TEST_SUITE_P(Clip, RectangleFill, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? std::string("Clipped") : std::string("Unclipped"); });

}  // namespace
}  // namespace zintar::platform::gdi::test
