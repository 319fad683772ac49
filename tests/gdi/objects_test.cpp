// Drawing objects and contexts: handle validation, object lifetimes, mappings and block
// transfers.
#include "tests/gdi/canvas_fixture.h"

namespace zintar::platform::gdi::test {
namespace {

using Objects = CanvasTest;

TEST_F(Objects, EveryCallRefusesInvalidHandlesQuietly) {
  Handle pen = create_pen(kPsSolid, 1, kBlack);
  Handle stale = create_solid_brush(kRed);
  delete_object(stale);
  handle_table().collect();
  // A made-up number, a stale handle, and a handle of the wrong kind (a pen as context).
  for (Handle bad : {Handle{0}, Handle{0x1234}, stale, pen}) {
    EXPECT_EQ(select_object(bad, pen), 0);
    EXPECT_FALSE(rectangle(bad, 0, 0, 5, 5));
    EXPECT_FALSE(ellipse(bad, 0, 0, 5, 5));
    EXPECT_FALSE(pie(bad, 0, 0, 5, 5, 1, 1, 2, 2));
    EXPECT_FALSE(line_to(bad, 3, 3));
    EXPECT_EQ(set_pixel(bad, 1, 1, kRed), kInvalidColor);
    EXPECT_EQ(get_pixel(bad, 1, 1), kInvalidColor);
    EXPECT_FALSE(flood_fill(bad, 1, 1, kBlack));
    EXPECT_FALSE(bit_blt(bad, 0, 0, 4, 4, dc, 0, 0, kSrcCopy));
    EXPECT_FALSE(bit_blt(dc, 0, 0, 4, 4, bad, 0, 0, kSrcCopy));
    EXPECT_FALSE(text_out(bad, 0, 0, "x"));
    EXPECT_EQ(get_device_caps(bad, kHorzRes), 0);
    EXPECT_FALSE(delete_dc(bad));
    EXPECT_FALSE(fill_rect(dc, {0, 0, 3, 3}, bad));  // not a brush
  }
  EXPECT_EQ(select_object(dc, stale), 0);
  EXPECT_FALSE(delete_object(0x4321));
}

TEST_F(Objects, StockObjectsAndSelectedObjectsAreNotDeleted) {
  Handle white = get_stock_object(kWhiteBrush);
  EXPECT_FALSE(delete_object(white));
  EXPECT_EQ(object_type(white), ObjectType::Brush);
  Handle b = create_solid_brush(kRed);
  select_object(dc, b);
  EXPECT_FALSE(delete_object(b));  // still drawing with it
  select_object(dc, white);
  EXPECT_TRUE(delete_object(b));
  EXPECT_EQ(object_type(b), ObjectType::None);
}

TEST_F(Objects, ABitmapLivesInOneMemoryContextAtATime) {
  Handle other = create_compatible_dc(0);
  EXPECT_EQ(select_object(other, bmp), 0);
  Handle b2 = create_bitmap(4, 4, 24);
  EXPECT_EQ(select_object(dc, b2), bmp);
  EXPECT_NE(select_object(other, bmp), 0);
}

TEST_F(Objects, ACompatibleBitmapOfAFreshMemoryContextIsMonochrome) {
  Handle fresh = create_compatible_dc(0);
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(get_bitmap_size(create_compatible_bitmap(fresh, 8, 8), w, h, bits));
  EXPECT_EQ(bits, 1);
  ASSERT_TRUE(get_bitmap_size(create_compatible_bitmap(dc, 8, 8), w, h, bits));
  EXPECT_EQ(bits, color_depth());
}

TEST_F(Objects, TheScaledMappingOfAPageDrawsInDevicePixels) {
  make(221, 331);
  set_map_mode(dc, kMmAnisotropic);
  set_window_ext(dc, {640, 960});
  set_viewport_ext(dc, {220, 330});
  move_to(dc, 0, 0);
  line_to(dc, 640, 960);
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(219, 329), kBlack);
  EXPECT_EQ(at(220, 330), kWhite);  // the last pixel of the line is not drawn
  EXPECT_EQ(lp_to_dp(dc, {320, 480}), (Point{110, 165}));
  EXPECT_EQ(dp_to_lp(dc, {110, 165}), (Point{320, 480}));
}

// A copy within one surface reads every pixel before it is overwritten, whichever way the
// areas overlap (scrolling moves the window and its backing image this way).
TEST_F(Objects, OverlappingCopiesWithinOneSurface) {
  make(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) set_pixel(dc, x, y, (x + y) % 2 ? kRed : kBlue);
  std::string before = art();
  ASSERT_TRUE(bit_blt(dc, 0, 0, 6, 5, dc, 0, 1, kSrcCopy));  // up by one row
  ASSERT_TRUE(bit_blt(dc, 0, 1, 6, 5, dc, 0, 0, kSrcCopy));  // and back down
  ASSERT_TRUE(bit_blt(dc, 1, 0, 5, 6, dc, 0, 0, kSrcCopy));  // right by one column
  ASSERT_TRUE(bit_blt(dc, 0, 0, 5, 6, dc, 1, 0, kSrcCopy));  // and back left
  // Rows 1..5 and columns 0..4 went out and came back; row 0 and column 5 now hold what
  // their neighbours had.
  EXPECT_EQ(art(0, 1, 5, 5), std::string(before).substr(7, 5) + "\n" + before.substr(14, 5) + "\n" +
                                 before.substr(21, 5) + "\n" + before.substr(28, 5) + "\n" + before.substr(35, 5) + "\n");
}

TEST_F(Objects, BlockTransfersCombineSourceAndDestination) {
  Handle src_bmp = create_bitmap(4, 4, 24);
  Handle src = create_compatible_dc(0);
  select_object(src, src_bmp);
  Handle red = create_solid_brush(kRed);
  fill_rect(src, {0, 0, 4, 4}, red);
  ASSERT_TRUE(bit_blt(dc, 2, 2, 4, 4, src, 0, 0, kSrcCopy));
  EXPECT_EQ(at(2, 2), kRed);
  EXPECT_EQ(at(5, 5), kRed);
  EXPECT_EQ(at(6, 6), kWhite);
  // Inverting the destination needs no source.
  ASSERT_TRUE(bit_blt(dc, 0, 0, 3, 3, 0, 0, 0, kDstInvert));
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(2, 2), rgb(0, 255, 255));
  // Stretching doubles each source pixel.
  set_pixel(src, 0, 0, kBlue);
  ASSERT_TRUE(stretch_blt(dc, 10, 0, 8, 8, src, 0, 0, 4, 4, kSrcCopy));
  EXPECT_EQ(at(10, 0), kBlue);
  EXPECT_EQ(at(11, 1), kBlue);
  EXPECT_EQ(at(12, 2), kRed);
}

TEST_F(Objects, MonochromeSourcesTakeTheDestinationsTextAndBackgroundColours) {
  Handle mono = create_bitmap(2, 1, 1);
  Handle mdc = create_compatible_dc(0);
  select_object(mdc, mono);
  set_pixel(mdc, 1, 0, kWhite);  // pixel 0 black, pixel 1 white
  set_text_color(dc, kRed);
  set_bk_color(dc, kBlue);
  ASSERT_TRUE(bit_blt(dc, 0, 0, 2, 1, mdc, 0, 0, kSrcCopy));
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(1, 0), kBlue);
}

TEST_F(Objects, ACopyWithinOneSurfaceReadsThePixelsAsTheyWere) {
  for (int x = 0; x < 6; ++x) set_pixel(dc, x, 0, x % 2 ? kRed : kBlue);
  ASSERT_TRUE(bit_blt(dc, 2, 0, 6, 1, dc, 0, 0, kSrcCopy));  // overlapping, to the right
  EXPECT_EQ(art(0, 0, 8, 1), "brbrbrbr\n");
}

TEST_F(Objects, EightBitColourDepthKeepsToThePalette) {
  set_color_depth(8);
  make(4, 4);
  EXPECT_EQ(color_depth(), 8);
  set_pixel(dc, 0, 0, rgb(250, 10, 10));
  ColorRef got = get_pixel(dc, 0, 0);
  bool in_palette = false;
  for (ColorRef p : system_palette()) in_palette |= p == got;
  EXPECT_TRUE(in_palette);
  EXPECT_EQ(got, kRed);
  set_color_depth(24);
}

}  // namespace
}  // namespace zintar::platform::gdi::test
