// The stock fonts: the 8 x 15 grid cell they give, code page 437 and Windows-1252 glyphs,
// the proportional system font, and the fallbacks when font files are missing or broken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/font/cell_font.h"
#include "platform/font/font.h"
#include "platform/font/stock.h"
#include "tests/fonts/font_test_util.h"

namespace zintar::platform::font {
namespace {

namespace fs = std::filesystem;
using testing::cp1252;
using testing::ink;
using testing::ink_at;

const StockFont kFixed[] = {StockFont::AnsiFixed, StockFont::OemFixed, StockFont::SystemFixed};

// The grid measures fonts 1 (OEM fixed) and 2 (system fixed): the cell is as wide as the
// widest character and two pixels lower than the tallest line spacing.
struct Cell { int width, height; };
Cell measure_grid(const Font& oem, const Font& system_fixed) {
  Cell c{1, 1};
  for (const Font* f : {&oem, &system_fixed}) {
    const Metrics& m = f->metrics();
    c.width = std::max(c.width, m.max_char_width);
    if (m.height + m.external_leading > c.height) c.height = m.height + m.external_leading - 2;
  }
  return c;
}

TEST(StockFonts, GridCellIs8By15) {
  Cell c = measure_grid(*stock_font(StockFont::OemFixed), *stock_font(StockFont::SystemFixed));
  EXPECT_EQ(c.width, 8);
  EXPECT_EQ(c.height, 15);
}

// The grid's fonts are exactly as high as its cells, so drawing a row never paints over the
// rows next to it.
TEST(StockFonts, GridFontsFitTheCell) {
  for (StockFont which : {StockFont::OemFixed, StockFont::SystemFixed}) {
    const Metrics& m = stock_font(which)->metrics();
    EXPECT_EQ(m.height, 15);
    EXPECT_EQ(m.external_leading, 2);
    EXPECT_EQ(m.internal_leading, 0);
  }
}

TEST(StockFonts, FixedFontsHaveWholeCellsOfEightPixels) {
  for (StockFont which : kFixed) {
    const Font& f = *stock_font(which);
    const Metrics& m = f.metrics();
    SCOPED_TRACE(m.face);
    EXPECT_TRUE(m.fixed_pitch);
    EXPECT_EQ(m.ave_char_width, 8);
    EXPECT_EQ(m.max_char_width, 8);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GT(m.descent, 0);
    for (int code = 0; code < 256; ++code) {
      const Glyph& g = f.glyph(static_cast<uint8_t>(code));
      ASSERT_EQ(g.advance_x, 8) << code;
      ASSERT_EQ(g.advance_y, 0) << code;
      ASSERT_EQ(g.width, 8) << code;
      ASSERT_EQ(g.height, m.height) << code;
      ASSERT_EQ(g.top, -m.ascent) << code;
      ASSERT_EQ(g.left, 0) << code;
    }
    EXPECT_EQ(ink(f.glyph(' ')), 0);
  }
}

TEST(StockFonts, CharacterSets) {
  EXPECT_EQ(stock_font(StockFont::OemFixed)->metrics().charset, kOemCharset);
  EXPECT_EQ(stock_font(StockFont::AnsiFixed)->metrics().charset, kAnsiCharset);
  EXPECT_EQ(stock_font(StockFont::SystemFixed)->metrics().charset, kAnsiCharset);
  EXPECT_EQ(stock_font(StockFont::System)->metrics().charset, kAnsiCharset);
}

TEST(StockFonts, OemControlCodesAreDistinctSymbols) {
  const Font& f = *stock_font(StockFont::OemFixed);
  std::set<std::vector<uint8_t>> seen;
  for (int code = 1; code < 32; ++code) {
    const Glyph& g = f.glyph(static_cast<uint8_t>(code));
    EXPECT_GT(ink(g), 0) << code;
    EXPECT_TRUE(seen.insert(g.mask).second) << "code " << code << " looks like an earlier one";
  }
  EXPECT_EQ(ink(f.glyph(0)), 0);
}

// Rows in which every pixel of the cell is inked, and columns inked from top to bottom.
std::vector<int> full_rows(const Glyph& g) {
  std::vector<int> rows;
  for (int y = 0; y < g.height; ++y) {
    bool full = true;
    for (int x = 0; x < g.width; ++x) full = full && ink_at(g, x, y);
    if (full) rows.push_back(y);
  }
  return rows;
}
std::vector<int> full_columns(const Glyph& g) {
  std::vector<int> cols;
  for (int x = 0; x < g.width; ++x) {
    bool full = true;
    for (int y = 0; y < g.height; ++y) full = full && ink_at(g, x, y);
    if (full) cols.push_back(x);
  }
  return cols;
}
// How many separate strokes a set of rows or columns forms.
int strokes(const std::vector<int>& v) {
  int n = 0;
  for (size_t i = 0; i < v.size(); ++i) n += (i == 0 || v[i] != v[i - 1] + 1);
  return n;
}

TEST(StockFonts, OemBoxDrawingHasSingleAndDoubleLines) {
  const Font& f = *stock_font(StockFont::OemFixed);
  const Glyph& single_h = f.glyph(196), &double_h = f.glyph(205);
  const Glyph& single_v = f.glyph(179), &double_v = f.glyph(186);
  EXPECT_EQ(strokes(full_rows(single_h)), 1);
  EXPECT_EQ(strokes(full_rows(double_h)), 2);
  EXPECT_EQ(strokes(full_columns(single_v)), 1);
  EXPECT_EQ(strokes(full_columns(double_v)), 2);
}

// Each corner of the box styles joins its horizontal line on one side and its vertical line
// above or below: the line's pixels continue at the cell's edge.
TEST(StockFonts, OemBoxCornersJoinTheirLines) {
  const Font& f = *stock_font(StockFont::OemFixed);
  struct Corner { uint8_t code; uint8_t horizontal, vertical; bool right, down; };
  const Corner corners[] = {
      {218, 196, 179, true, true},  {191, 196, 179, false, true},  // single
      {192, 196, 179, true, false}, {217, 196, 179, false, false},
      {201, 205, 186, true, true},  {187, 205, 186, false, true},  // double
      {200, 205, 186, true, false}, {188, 205, 186, false, false},
      {213, 205, 179, true, true},  {184, 205, 179, false, true},  // double horizontal
      {212, 205, 179, true, false}, {190, 205, 179, false, false},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(static_cast<int>(c.code));
    const Glyph& g = f.glyph(c.code);
    const int edge_x = c.right ? g.width - 1 : 0, edge_y = c.down ? g.height - 1 : 0;
    for (int y : full_rows(f.glyph(c.horizontal))) EXPECT_TRUE(ink_at(g, edge_x, y)) << "row " << y;
    for (int x : full_columns(f.glyph(c.vertical))) EXPECT_TRUE(ink_at(g, x, edge_y)) << "column " << x;
    EXPECT_FALSE(ink_at(g, c.right ? 0 : g.width - 1, g.height / 2 - 1)) << "line on the open side";
  }
}

TEST(StockFonts, Windows1252UmlautsAndSignsArePresent) {
  const char* const letters[][2] = {{"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "A"}, {"Ö", "O"},
                                    {"Ü", "U"}, {"ß", "B"}, {"€", "C"}, {"„", ","}, {"é", "e"}};
  for (StockFont which : {StockFont::AnsiFixed, StockFont::SystemFixed}) {
    const Font& f = *stock_font(which);
    const Glyph& undefined = f.glyph(0x81);  // a code Windows-1252 leaves empty: default glyph
    for (const auto& pair : letters) {
      SCOPED_TRACE(pair[0]);
      const Glyph& g = f.glyph(static_cast<uint8_t>(cp1252(pair[0])[0]));
      EXPECT_GT(ink(g), 0);
      EXPECT_NE(g.mask, undefined.mask);
      EXPECT_NE(g.mask, f.glyph(static_cast<uint8_t>(pair[1][0])).mask);
    }
  }
}

TEST(StockFonts, OemHasGermanLettersAtCodePage437Positions) {
  const Font& oem = *stock_font(StockFont::OemFixed);
  const uint8_t umlauts[] = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};
  for (uint8_t code : umlauts) {
    EXPECT_GT(ink(oem.glyph(code)), ink(oem.glyph('a')) / 2) << static_cast<int>(code);
    EXPECT_NE(oem.glyph(code).mask, oem.glyph('a').mask);
  }
  EXPECT_NE(oem.glyph(0x84).mask, oem.glyph(0x94).mask);  // ä and ö
}

TEST(StockFonts, SystemFontIsProportionalAndBold) {
  const Font& f = *stock_font(StockFont::System);
  const Metrics& m = f.metrics();
  EXPECT_EQ(m.face, "Liberation Sans");
  EXPECT_FALSE(m.fixed_pitch);
  EXPECT_EQ(m.height, 16);
  EXPECT_EQ(m.ascent, 13);
  EXPECT_GE(m.weight, 700);
  EXPECT_LT(f.glyph('i').advance, f.glyph('W').advance);
  EXPECT_GT(ink(f.glyph(static_cast<uint8_t>(cp1252("Ä")[0]))), ink(f.glyph('A')));
}

// A directory of font files for the fallback tests, removed afterwards.
class FontDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Of this process: test processes run side by side.
    dir_ = fs::path(::testing::TempDir()) /
           ("zintar-fonts-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Links a file of the installed bitmap fonts into the directory.
  void link(const std::string& name) {
    for (const std::string& d : bitmap_font_dirs())
      if (fs::exists(fs::path(d) / name)) {
        fs::create_symlink(fs::path(d) / name, dir_ / name);
        return;
      }
    FAIL() << name << " is not installed";
  }
  std::shared_ptr<const Font> make(StockFont which) { return make_stock_font(which, {dir_.string()}); }
  static bool reported(const std::string& needle) {
    for (const std::string& p : font_problems())
      if (p.find(needle) != std::string::npos) return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(FontDir, MissingFirstChoiceFallsBackToNextFileKeepingTheCell) {
  link("unifont.pcf.gz");
  auto oem = make(StockFont::OemFixed);
  EXPECT_EQ(oem->metrics().face, "Unifont");
  Cell c = measure_grid(*oem, *oem);
  EXPECT_EQ(c.width, 8);
  EXPECT_EQ(c.height, 15);
  EXPECT_EQ(strokes(full_rows(oem->glyph(205))), 2);
  EXPECT_TRUE(reported("OEM fixed font: ter-u16n_unicode.pcf.gz (xfonts-terminus) not found"));
}

TEST_F(FontDir, LowerFileIsCentredInTheCell) {
  link("8x13.pcf.gz");
  auto oem = make(StockFont::OemFixed);
  const Metrics& m = oem->metrics();
  EXPECT_EQ(m.height, 15);
  EXPECT_EQ(m.external_leading, 2);
  EXPECT_EQ(m.ascent, 12);  // one blank row above the 13-pixel font's ascent of 11
  EXPECT_GT(ink(oem->glyph(0xC9)), 0);
}

TEST_F(FontDir, BrokenFileIsReportedAndSkipped) {
  std::ofstream(dir_ / "ter-u16n_unicode.pcf.gz") << "not a font";
  link("unifont.pcf.gz");
  auto oem = make(StockFont::OemFixed);
  EXPECT_EQ(oem->metrics().face, "Unifont");
  EXPECT_TRUE(reported((dir_ / "ter-u16n_unicode.pcf.gz").string() + ": not a font file"));
  EXPECT_TRUE(reported("OEM fixed font: using " + (dir_ / "unifont.pcf.gz").string()));
}

TEST_F(FontDir, NoBitmapFileFallsBackToAnOutlineMonospaceFace) {
  auto oem = make(StockFont::OemFixed);
  const Metrics& m = oem->metrics();
  EXPECT_EQ(m.face, "Liberation Mono");
  EXPECT_EQ(m.max_char_width, 8);
  EXPECT_EQ(m.height + m.external_leading - 2, 15);
  EXPECT_EQ(strokes(full_rows(oem->glyph(205))), 2);
  EXPECT_TRUE(reported("OEM fixed font: none of ter-u16n_unicode.pcf.gz (xfonts-terminus), unifont.pcf.gz"));
}

TEST(CellFont, PlaceholderDrawsBoxesInTheSameCell) {
  auto f = CellFont::placeholder({8, 15, 2}, kOemCharset);
  Cell c = measure_grid(*f, *f);
  EXPECT_EQ(c.width, 8);
  EXPECT_EQ(c.height, 15);
  EXPECT_GT(ink(f->glyph('A')), 0);
  EXPECT_GT(ink(f->glyph(0xC9)), 0);
  EXPECT_EQ(ink(f->glyph(' ')), 0);
}

}  // namespace
}  // namespace zintar::platform::font
