// Whole texts: widths, the reference renderings (checked in and looked at), rotation of the
// text box and determinism.
#include <gtest/gtest.h>

#include "platform/font/font.h"
#include "tests/fonts/font_test_util.h"

namespace zintar::platform::font {
namespace {

using testing::cp1252;
using testing::matches_reference;

// The OEM string is split after \xE1 because a hex escape takes in every hex digit that follows,
// and the next letter, e, is one. Joined, the two would be read as a single escape.
TEST(TextReference, StockFonts) {
  // Box drawing, control-code symbols and German letters in code page 437.
  EXPECT_TRUE(matches_reference(render_text(*stock_font(StockFont::OemFixed),
                                            "\xC9\xCD\xCD\xBB\xDA\xC4\xBF\xD5\xCD\xB8 \x01\x02\x03\x0E\x10\x18 "
                                            "Gr\x81\xE1" "e \xB0\xB1\xB2\xDB"),
                                "oem_fixed"));
  EXPECT_TRUE(matches_reference(render_text(*stock_font(StockFont::SystemFixed), cp1252("Zeile 12: Grüße €")),
                                "system_fixed"));
  EXPECT_TRUE(matches_reference(render_text(*stock_font(StockFont::AnsiFixed), cp1252("Zeile 12: Grüße €")),
                                "ansi_fixed"));
  EXPECT_TRUE(matches_reference(render_text(*stock_font(StockFont::System), cp1252("Datei öffnen  Abbruch")),
                                "system"));
}

// A weight of 0 leaves the choice to the font matching, so only the bold case passes a weight.
FontRequest request(const char* face, int height, int weight = 0, bool italic = false) {
  FontRequest r;
  r.face = face;
  r.height = height;
  r.weight = weight;
  r.italic = italic;
  return r;
}

// The Arial pictures share one text and height and vary one style at a time, apart from the two
// lines drawn together, so a difference points to the style that changed.
TEST(TextReference, RequestedFonts) {
  const std::string text = cp1252("Zeile 12: Grüße");
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Arial", -16)), text), "arial_16"));
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Arial", -16, 700)), text), "arial_16_bold"));
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Arial", -16, 0, true)), text), "arial_16_italic"));
  FontRequest lined = request("Arial", -16);
  lined.underline = lined.strikeout = true;
  EXPECT_TRUE(matches_reference(render_text(*create_font(lined), text), "arial_16_lined"));
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Courier New", -13)), text), "courier_new_13"));
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Times New Roman", 20)), text), "times_20"));
  // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to the 11 requested
  // here.
  EXPECT_TRUE(matches_reference(render_text(*create_font(request("Helv", -11)), cp1252("Datei öffnen")), "helv_8pt"));
}

TEST(TextReference, RotatedText) {
  FontRequest r = request("Arial", -16);
  r.escapement = 900;
  EXPECT_TRUE(matches_reference(render_text(*create_font(r), "Hoch 90"), "arial_16_up"));
  r.escapement = 300;
  EXPECT_TRUE(matches_reference(render_text(*create_font(r), cp1252("Schräg 30")), "arial_16_30deg"));
}

// The text box of a turned text: the reference point stays the top-left corner of the first
// cell, which for text going upwards is its bottom-left corner on the screen.
TEST(Text, QuarterTurnedBoxes) {
  FontRequest r = request("Arial", -16);
  const Font& upright = *create_font(r);
  // Width and height come from the upright font, which makes them independent of the rotation
  // under test.
  const int w = text_width(upright, "Hoch"), h = upright.metrics().height;
  r.escapement = 900;
  const Font& up = *create_font(r);
  TextMask m = render_text(up, "Hoch");
  EXPECT_EQ(m.advance_x, 0);
  EXPECT_EQ(m.advance_y, -w);
  // Turning moves a point (x, y) to (y, -x), so the cell area from (0, 0) to (w, h) ends up
  // between columns 0 and h and rows -w and 0. Width and height change places, and the box lies
  // above the reference point.
  EXPECT_EQ(m.left, 0);
  EXPECT_EQ(m.top, -w);
  EXPECT_EQ(m.width, h);
  EXPECT_EQ(m.height, w);
  // At a right angle the cells fill the box completely, so no pixel may keep the value 0 for
  // outside.
  for (uint8_t v : m.mask) EXPECT_NE(v, 0);
  r.escapement = 1800;
  m = render_text(*create_font(r), "Hoch");
  EXPECT_EQ(m.advance_x, -w);
  // A half turn sends (w, h) to (-w, -h), which puts the box to the left of the reference point
  // and above it.
  EXPECT_EQ(m.left, -w);
  EXPECT_EQ(m.top, -h);
}

TEST(Text, SlantedTextStaysOnItsLine) {
  // The pen positions are rotated sums, so a long text ends where its width says.
  FontRequest r = request("Arial", -16);
  r.escapement = 300;
  const Font& f = *create_font(r);
  // Forty narrow letters expose rounding errors that add up. With an advance of 4, each step at 30
  // degrees is 3.46 pixels across; rounded singly, forty steps would reach 120, while the true end
  // is 138.56. A tolerance of 0.5 leaves room for one rounding at the end only.
  const std::string text(40, 'i');
  const int w = text_width(f, text);
  TextMask m = render_text(f, text);
  EXPECT_NEAR(m.advance_x, w * 0.8660, 0.5);
  EXPECT_NEAR(m.advance_y, -w * 0.5, 0.5);
}

TEST(Text, WidthIsTheSumOfAdvances) {
  const Font& f = *stock_font(StockFont::System);
  const std::string s = cp1252("Verzeichnis wählen");
  int sum = 0;
  // The unsigned type matters: ä is 0xE4, which a signed char would hold as a negative number
  // instead of code 228.
  for (unsigned char c : s) sum += f.glyph(c).advance;
  EXPECT_EQ(text_width(f, s), sum);
  EXPECT_EQ(text_width(*stock_font(StockFont::OemFixed), "12345"), 40);
  EXPECT_EQ(text_width(f, ""), 0);
}

TEST(Text, CellsOfAnUnrotatedTextFillItsBox) {
  const Font& f = *stock_font(StockFont::SystemFixed);
  TextMask m = render_text(f, "Ab c");
  EXPECT_EQ(m.left, 0);
  EXPECT_EQ(m.top, 0);
  // Four characters in cells of 8 pixels make 32 columns, and the pen ends at the same place.
  EXPECT_EQ(m.width, 32);
  EXPECT_EQ(m.height, f.metrics().height);
  EXPECT_EQ(m.advance_x, 32);
  EXPECT_EQ(m.advance_y, 0);
  int ink = 0;
  for (uint8_t v : m.mask) {
    EXPECT_NE(v, 0);
    ink += v == 2;
  }
  EXPECT_GT(ink, 0);
  // The blank is the third character, so its cell starts at column 2 * 8 = 16. It must show
  // background, not ink and not outside.
  for (int y = 0; y < m.height; ++y) EXPECT_EQ(m.mask[y * m.width + 16], 1) << "the blank's first column";
}

TEST(Text, ClipLimitsTheMask) {
  const Font& f = *stock_font(StockFont::SystemFixed);
  const TextMask whole = render_text(f, "Abcdef");
  // The clip gives left, top, right and bottom, with the last two exclusive: 30 - 12 leaves 18
  // columns. A bottom of 200 lies below the text, so the text's own height ends the mask.
  TextMask part = render_text(f, "Abcdef", {12, 3, 30, 200});
  EXPECT_EQ(part.left, 12);
  EXPECT_EQ(part.top, 3);
  EXPECT_EQ(part.width, 18);
  EXPECT_EQ(part.height, whole.height - 3);
  // Clipping limits the pixels only; the pen still moves by the full width of the text.
  EXPECT_EQ(part.advance_x, whole.advance_x);
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x)
      ASSERT_EQ(part.mask[y * part.width + x], whole.mask[(y + 3) * whole.width + x + 12]) << x << "," << y;
  // Six cells end at column 48, so a clip starting at 100 meets no part of the text.
  EXPECT_TRUE(render_text(f, "Abcdef", {100, 0, 200, 10}).mask.empty());
  // A screenful of a huge font stays a screenful.
  FontRequest r;
  r.face = "Arial";
  r.height = 2000;
  // The unclipped text would be far larger than 640 by 480, so the mask has to be sized by the
  // clip and not by the text.
  TextMask big = render_text(*create_font(r), "WWWWWWWW", {0, 0, 640, 480});
  EXPECT_EQ(big.width, 640);
  EXPECT_EQ(big.height, 480);
}

TEST(Text, EmptyTextHasNoPixels) {
  TextMask m = render_text(*stock_font(StockFont::System), "");
  // The product is zero as soon as one side is, so the test does not demand that both be.
  EXPECT_EQ(m.width * m.height, 0);
  EXPECT_TRUE(m.mask.empty());
}

}  // namespace
}  // namespace zintar::platform::font
