// Upright text from its left end is drawn straight from the glyphs; right-aligned text goes
// through the mask of the whole text that the font service renders. A text drawn from its
// left end at x must be the same pixels as the same text right-aligned at x plus its width,
// for bitmap and outline fonts (italic ink reaching beyond the cells, underline), opaque
// and transparent, each vertical alignment, clipped and not, and the current position must
// move the same.
#include <string>
#include <vector>

#include "tests/gdi/canvas_fixture.h"

namespace zintar::platform::gdi::test {
namespace {

constexpr int kW = 180, kH = 60;

struct Board {
  Handle bmp = 0, dc = 0;
  Board() {
    bmp = create_bitmap(kW, kH, 24);
    dc = create_compatible_dc(0);
    select_object(dc, bmp);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) set_pixel(dc, x, y, rgb(x, y * 4, 120));
  }
  ~Board() {
    delete_dc(dc);
    delete_object(bmp);
  }
  std::vector<ColorRef> pixels() const {
    std::vector<ColorRef> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) v.push_back(get_pixel(dc, x, y));
    return v;
  }
};

Handle font_for(int which) {
  if (which < 3) return get_stock_object(which == 0 ? kSystemFixedFont : which == 1 ? kOemFixedFont : kSystemFont);
  font::FontRequest r;
  r.face = which == 3 ? "Times New Roman" : "Arial";
  r.height = which == 3 ? 28 : 19;
  r.italic = which == 3;
  r.underline = which == 4;
  r.weight = which == 4 ? 700 : 400;
  return gdi::create_font(r);
}

using TextDraw = CanvasTest;

TEST_F(TextDraw, TextFromItsLeftEndIsTheSameAsTheTextRightAlignedAtItsEnd) {
  const std::string texts[] = {"Zeile 12 ÄÖÜ äöü ß", "fff|jjj", " ", "W"};
  const Rect clips[] = {{0, 0, kW, kH}, {13, 9, 97, 31}};
  int drawn = 0;
  for (int font = 0; font < 5; ++font)
    for (const std::string& text : texts)
      for (int valign : {0, int{kTaBaseline}, int{kTaBottom}})
        for (int mode : {int{kOpaque}, int{kTransparent}})
          for (const Rect& clip : clips)
            for (int x : {-6, 5}) {
              SCOPED_TRACE("font " + std::to_string(font) + " '" + text + "' align " + std::to_string(valign) +
                           " mode " + std::to_string(mode) + " x " + std::to_string(x));
              Board left, right;
              int width = 0;
              Point moved[2];
              for (int k = 0; k < 2; ++k) {
                Handle dc = k == 0 ? left.dc : right.dc;
                select_object(dc, font_for(font));
                set_text_color(dc, rgb(250, 10, 20));
                set_bk_color(dc, rgb(10, 20, 240));
                set_bk_mode(dc, mode);
                intersect_clip_rect(dc, clip);
                width = get_text_extent(dc, text).cx;
                set_text_align(dc, valign | kTaUpdateCp | (k == 0 ? 0 : kTaRight));
                move_to(dc, k == 0 ? x : x + width, 30);
                text_out(dc, 0, 0, text);
                moved[k] = current_position(dc);
              }
              EXPECT_EQ(left.pixels(), right.pixels());
              // From the left end the position moves to the end; right-aligned it stays.
              EXPECT_EQ(moved[0].x, x + width);
              EXPECT_EQ(moved[1].x, x + width);
              drawn += left.pixels() != Board().pixels();
            }
  // Most of the cases put pixels on the board, so the comparison compares something.
  EXPECT_GT(drawn, 200);
}

}  // namespace
}  // namespace zintar::platform::gdi::test
