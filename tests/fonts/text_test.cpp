// Whole texts: widths, the reference renderings (checked in and looked at), rotation of the
// text box and determinism.
#include <gtest/gtest.h>

#include "platform/font/font.h"
#include "tests/fonts/font_test_util.h"

namespace zintar::platform::font {
namespace {

using testing::cp1252;
using testing::matches_reference;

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

TEST(Text, WidthIsTheSumOfAdvances) {
  const Font& f = *stock_font(StockFont::System);
  const std::string s = cp1252("Verzeichnis wählen");
  int sum = 0;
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
  for (int y = 0; y < m.height; ++y) EXPECT_EQ(m.mask[y * m.width + 16], 1) << "the blank's first column";
}

TEST(Text, EmptyTextHasNoPixels) {
  TextMask m = render_text(*stock_font(StockFont::System), "");
  EXPECT_EQ(m.width * m.height, 0);
  EXPECT_TRUE(m.mask.empty());
}

}  // namespace
}  // namespace zintar::platform::font
