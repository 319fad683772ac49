// Fonts that programs request: face matching and fallback, the height and width of the
// request, weight, italic, underline, strike-out, escapement and character sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/font/face_font.h"
#include "platform/font/font.h"
#include "platform/font/match.h"
#include "tests/fonts/font_test_util.h"

namespace zintar::platform::font {
namespace {

using testing::cp1252;
using testing::ink;
using testing::ink_points;

// The default of -16 asks for a character height of 16 pixels. Fields not set here keep the
// defaults of FontRequest, so a test changes just what it is about.
FontRequest request(const char* face, int height = -16) {
  FontRequest r;
  r.face = face;
  r.height = height;
  return r;
}

struct MatchCase {
  const char* face;
  uint8_t pitch_and_family;
  uint8_t charset;
  const char* family;
};

// The result is read back from the metrics of the created font, so the table covers the whole way
// from a request to an opened face. The row with Liberation Serif and kFixedPitch shows that an
// installed name wins over a contradicting pitch.
TEST(FaceMatching, NamesResolveAsUsersExpect) {
  const MatchCase cases[] = {
      {"Arial", 0, kAnsiCharset, "Liberation Sans"},
      {"Courier New", 0, kAnsiCharset, "Liberation Mono"},
      {"Times New Roman", 0, kAnsiCharset, "Liberation Serif"},
      {"arial", 0, kAnsiCharset, "Liberation Sans"},
      {"  Times New Roman ", 0, kAnsiCharset, "Liberation Serif"},
      {"Liberation Serif", kFixedPitch, kAnsiCharset, "Liberation Serif"},
      {"DejaVu Sans", 0, kAnsiCharset, "DejaVu Sans"},
      // Windows 3.x faces that no package has, through their TrueType substitutes.
      {"Helv", 0, kAnsiCharset, "Liberation Sans"},
      {"MS Sans Serif", 0, kAnsiCharset, "Liberation Sans"},
      {"Tms Rmn", 0, kAnsiCharset, "Liberation Serif"},
      {"Fixedsys", 0, kAnsiCharset, "Liberation Mono"},
      {"Terminal", 0, kOemCharset, "Liberation Mono"},
      // Missing faces: by pitch and family, and the OEM set by the fixed-pitch face.
      {"Gibtsnicht", 0, kAnsiCharset, "Liberation Sans"},
      {"", 0, kAnsiCharset, "Liberation Sans"},
      {"Gibtsnicht", kFixedPitch, kAnsiCharset, "Liberation Mono"},
      {"Gibtsnicht", kFamilyModern, kAnsiCharset, "Liberation Mono"},
      {"Gibtsnicht", kFamilyRoman | kVariablePitch, kAnsiCharset, "Liberation Serif"},
      {"Gibtsnicht", kFamilySwiss, kAnsiCharset, "Liberation Sans"},
      {"Gibtsnicht", 0, kOemCharset, "Liberation Mono"},
  };
  for (const MatchCase& c : cases) {
    FontRequest r = request(c.face);
    r.pitch_and_family = c.pitch_and_family;
    r.charset = c.charset;
    EXPECT_EQ(create_font(r)->metrics().face, c.family) << "\"" << c.face << "\"";
  }
}

TEST(FaceMatching, CourierIsAFixedPitchFace) {
  EXPECT_TRUE(create_font(request("Courier"))->metrics().fixed_pitch);
  EXPECT_TRUE(create_font(request("Courier New"))->metrics().fixed_pitch);
  EXPECT_FALSE(create_font(request("Arial"))->metrics().fixed_pitch);
}

// The input is Windows-1252 and the result UTF-8, with surrounding white space removed. Forty
// letters shrink to 31, the most that a Windows LOGFONT face name holds besides its terminating
// zero.
TEST(FaceMatching, LongFaceNamesAreCutLikeRequestFaceNames) {
  EXPECT_EQ(request_face_utf8(" Arial\t"), "Arial");
  EXPECT_EQ(request_face_utf8(std::string(40, 'x')).size(), 31u);
  EXPECT_EQ(request_face_utf8(cp1252("Schöne Schrift")), "Schöne Schrift");
}

TEST(FaceMatching, BoldAndItalicPickTheFacesOwnStyles) {
  FontRequest r = request("Arial");
  r.weight = 700;
  const Metrics& bold = create_font(r)->metrics();
  EXPECT_EQ(bold.face, "Liberation Sans");
  EXPECT_EQ(bold.weight, 700);
  // Weight 0 leaves the choice open and must come out as 400. It also undoes the 700 above, so
  // that only the slant is requested.
  r.weight = 0;
  r.italic = true;
  const Metrics& italic = create_font(r)->metrics();
  EXPECT_TRUE(italic.italic);
  EXPECT_EQ(italic.weight, 400);
}

// A positive height is the cell height, a negative one the character height (the cell less
// its internal leading); 0 is the default cell of 16.
TEST(RequestHeight, PositiveIsCellNegativeIsCharacter) {
  for (const char* face : {"Arial", "Courier New", "Times New Roman"}) {
    for (int h : {6, 8, 11, 13, 16, 20, 24, 40, 100}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(h));
      const Metrics& cell = create_font(request(face, h))->metrics();
      EXPECT_EQ(cell.height, h);
      EXPECT_EQ(cell.ascent + cell.descent, cell.height);
      EXPECT_GE(cell.internal_leading, 0);
      const Metrics& character = create_font(request(face, -h))->metrics();
      // For Arial and h = 16 the cell is 17 rows high with one row of internal leading, and 17 - 1
      // gives the 16 requested.
      EXPECT_EQ(character.height - character.internal_leading, h);
      // Below 11 pixels the leading may round to nothing, and then both requests give the same
      // cell, so the strict comparison starts here.
      if (h >= 11) {
        EXPECT_GT(character.height, cell.height);  // an internal leading of a pixel or more
      }
    }
    EXPECT_EQ(create_font(request(face, 0))->metrics().height, 16);
  }
}

// Ink height of a capital, from the top of its mask to the baseline.
int cap_height(const Font& f) { return -f.glyph('H').top; }

// Each capital must be strictly taller than the one before, and last starts at 0 so that the
// smallest size must show ink above the baseline too. No capital may exceed the character height.
// The final check compares both signs of 16: the negative request leaves the leading out of the 16
// pixels, which makes its letters larger.
TEST(RequestHeight, GlyphsGrowWithTheRequest) {
  int last = 0;
  for (int h : {-8, -12, -16, -24, -48}) {
    const int cap = cap_height(*create_font(request("Arial", h)));
    EXPECT_GT(cap, last) << h;
    EXPECT_LE(cap, -h) << h;
    last = cap;
  }
  EXPECT_GT(cap_height(*create_font(request("Arial", -16))), cap_height(*create_font(request("Arial", 16))));
}

// The limit of 2048 applies to whichever height the sign selects: the whole cell for a positive
// request, the cell less its internal leading for a negative one.
TEST(RequestHeight, HugeRequestsAreCut) {
  const Metrics& m = create_font(request("Arial", 30000))->metrics();
  EXPECT_EQ(m.height, 2048);
  EXPECT_EQ(create_font(request("Arial", -30000))->metrics().height - create_font(request("Arial", -30000))->metrics().internal_leading, 2048);
}

// A huge width asked of a face whose letters are narrow does not make glyphs wider than the
// size limit: the em is cut like the height, so no request renders glyphs beyond any screen.
TEST(RequestWidth, HugeWidthsAreCut) {
  FontRequest r = request("Arial", 30000);
  r.width = 30000;
  r.escapement = 450;
  const Font& f = *create_font(r);
  EXPECT_LE(f.metrics().ave_char_width, 2048);
  // A square of 2048 pixels turned by 45 degrees has a bounding box of about 2048 * 1.414 = 2896
  // pixels, which stays under the bound of 3072.
  EXPECT_LE(f.glyph('W').width, 2048 * 3 / 2) << "a rotated W of an em of at most 2048 pixels";
  EXPECT_LE(f.glyph('W').height, 2048 * 3 / 2);
}

TEST(RequestWidth, AverageWidthFollowsTheRequest) {
  const Font& normal = *create_font(request("Arial"));
  FontRequest r = request("Arial");
  r.width = 20;
  const Font& wide = *create_font(r);
  EXPECT_EQ(wide.metrics().ave_char_width, 20);
  EXPECT_EQ(wide.metrics().height, normal.metrics().height);
  // Arial at this height averages 7 pixels, so a width of 20 stretches letters by about 20 / 7 =
  // 2.9. Asking for more than double leaves room for rounding single advances.
  EXPECT_GT(wide.glyph('o').advance, normal.glyph('o').advance * 2);
  r.width = 3;
  EXPECT_LT(create_font(r)->glyph('o').advance, normal.glyph('o').advance);
}

TEST(RequestMetrics, ArialMeasuresLikeArial) {
  // Liberation Sans has Arial's advances, so the average of English text is Arial's.
  const Metrics& m = create_font(request("Arial", -16))->metrics();
  EXPECT_EQ(m.ave_char_width, 7);
  EXPECT_GT(m.max_char_width, m.ave_char_width);
  // Ascent and descent add up to a cell of 17 rows for a character height of 16. The external
  // leading is spacing between lines and is not part of the cell.
  EXPECT_EQ(m.ascent, 14);
  EXPECT_EQ(m.descent, 3);
  EXPECT_EQ(m.external_leading, 1);
  EXPECT_EQ(m.charset, kAnsiCharset);
  EXPECT_EQ(m.first_char, 32);
  EXPECT_EQ(m.last_char, 255);
}

// The mean column of a glyph's ink in its upper and lower half, relative to the pen.
std::pair<double, double> upper_lower_mean_x(const Glyph& g) {
  double up = 0, low = 0;
  int nu = 0, nl = 0;
  // Rows are counted from the baseline, negative upwards: with top -30 and height 30 the middle is
  // -15, and rows -30 to -16 form the upper half. With an odd height the middle row falls into the
  // lower half. A half without ink reports 0.
  const int mid = g.top + g.height / 2;
  for (auto [x, y] : ink_points(g)) {
    if (y < mid) { up += x; ++nu; } else { low += x; ++nl; }
  }
  return {nu ? up / nu : 0, nl ? low / nl : 0};
}

TEST(RequestStyle, BoldHasMoreInkItalicLeansRight) {
  FontRequest r = request("Arial");
  const Font& regular = *create_font(r);
  r.weight = 700;
  const Font& bold = *create_font(r);
  r.weight = 400;
  r.italic = true;
  const Font& italic = *create_font(r);
  for (uint8_t c : {uint8_t{'a'}, uint8_t{'H'}, uint8_t{'l'}}) {
    EXPECT_NE(regular.glyph(c).mask, bold.glyph(c).mask) << c;
    EXPECT_GT(ink(bold.glyph(c)), ink(regular.glyph(c))) << c;
    EXPECT_NE(regular.glyph(c).mask, italic.glyph(c).mask) << c;
  }
  // A tall, narrow letter makes the slant measurable: its upper half must lie more than two
  // columns to the right of the lower one. The same letter upright serves as the control, with
  // both means within half a pixel.
  r.height = -40;
  auto [up, low] = upper_lower_mean_x(create_font(r)->glyph('l'));
  EXPECT_GT(up, low + 2);
  r.italic = false;
  auto [rup, rlow] = upper_lower_mean_x(create_font(r)->glyph('l'));
  EXPECT_NEAR(rup, rlow, 0.5);
}

// The regular file is opened directly with both flags set, because a request through create_font
// may be answered by the family's real bold or italic. Both fonts share file and height, so the
// differences come from the synthetic styles alone.
TEST(RequestStyle, SyntheticBoldAndItalicForFacesWithoutThem) {
  auto face = find_family("Liberation Sans", 400, false);
  ASSERT_TRUE(face);
  FaceStyle plain;
  plain.height = -40;
  FaceStyle made = plain;
  made.embolden = true;
  made.oblique = true;
  auto a = FaceFont::open(face->file, face->index, plain, nullptr);
  auto b = FaceFont::open(face->file, face->index, made, nullptr);
  ASSERT_TRUE(a && b);
  // Emboldening makes the advance one pixel wider, and the average width has to follow, or
  // measured texts would come out shorter than drawn ones.
  EXPECT_EQ(b->glyph('H').advance, a->glyph('H').advance + 1);
  EXPECT_EQ(b->metrics().ave_char_width, a->metrics().ave_char_width + 1);
  EXPECT_GT(ink(b->glyph('H')), ink(a->glyph('H')));
  auto [up, low] = upper_lower_mean_x(b->glyph('l'));
  EXPECT_GT(up, low + 2);
}

// Rows below the baseline inked all along the advance (y relative to the baseline).
std::vector<int> lines_across(const Glyph& g) {
  // An ordered map yields the rows from top to bottom, which lets callers take front() as the
  // highest and back() as the lowest line. Ink outside the advance is not counted, so an
  // overhanging letter cannot make up for a gap. Rows above the baseline are negative.
  std::map<int, int> per_row;
  for (auto [x, y] : ink_points(g))
    if (x >= 0 && x < g.advance) ++per_row[y];
  std::vector<int> rows;
  for (auto [y, n] : per_row)
    if (n == g.advance) rows.push_back(y);
  return rows;
}

TEST(RequestStyle, UnderlineAndStrikeoutRunAcrossTheAdvance) {
  FontRequest r = request("Arial");
  EXPECT_TRUE(lines_across(create_font(r)->glyph(' ')).empty());
  r.underline = true;
  const Font& under = *create_font(r);
  EXPECT_TRUE(under.metrics().underline);
  // The blank has no ink of its own, so it proves that the line is drawn for glyphs with an empty
  // shape as well.
  for (uint8_t c : {uint8_t{' '}, uint8_t{'a'}, uint8_t{'W'}}) {
    std::vector<int> rows = lines_across(under.glyph(c));
    ASSERT_FALSE(rows.empty()) << c;
    // Row 0 is the first one under the baseline, so a value above 0 leaves at least one row free
    // between letter and line. The descent covers rows 0 to descent - 1.
    EXPECT_GT(rows.front(), 0) << "below the baseline";
    EXPECT_LT(rows.back(), under.metrics().descent) << "inside the descent";
  }
  r.underline = false;
  r.strikeout = true;
  const Font& strike = *create_font(r);
  EXPECT_TRUE(strike.metrics().strikeout);
  // On a blank, the strokes of a letter cannot be mistaken for the strike-out line.
  std::vector<int> rows = lines_across(strike.glyph(' '));
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.back(), 0) << "above the baseline";
  EXPECT_GT(rows.front(), -strike.metrics().ascent);
}

// Ink of a glyph turned by a multiple of 90 degrees counter-clockwise, pixel by pixel.
std::vector<std::pair<int, int>> turned(const Glyph& g, int quarter_turns) {
  // A point names the top-left corner of its pixel, and turning the square moves another corner
  // there, hence the - 1. Pixel (3, -5) becomes (-5, -4) after one quarter turn, (-4, 4) after two
  // and (4, 3) after three. Any count other than 1 or 2 is treated as three.
  std::vector<std::pair<int, int>> out;
  for (auto [x, y] : ink_points(g)) {
    switch (quarter_turns) {
      case 1: out.emplace_back(y, -x - 1); break;
      case 2: out.emplace_back(-x - 1, -y - 1); break;
      default: out.emplace_back(-y - 1, x); break;
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RequestEscapement, QuarterTurnsRotateMasksAndAdvances) {
  const Font& upright = *create_font(request("Arial", -24));
  for (int quarter : {1, 2, 3}) {
    FontRequest r = request("Arial", -24);
    // Escapement is given in tenths of a degree, counter-clockwise, so 900 is a quarter turn.
    r.escapement = 900 * quarter;
    const Font& f = *create_font(r);
    EXPECT_EQ(f.escapement(), 900 * quarter);
    // None of these letters looks the same after a half turn, so a rotation in the wrong direction
    // cannot pass.
    for (uint8_t c : {uint8_t{'L'}, uint8_t{'F'}, uint8_t{'E'}}) {
      SCOPED_TRACE(std::to_string(quarter) + " " + static_cast<char>(c));
      const Glyph& g0 = upright.glyph(c);
      const Glyph& g = f.glyph(c);
      auto pts = ink_points(g);
      std::sort(pts.begin(), pts.end());
      EXPECT_EQ(pts, turned(g0, quarter));
      // advance stays the length along the line of text whatever the angle. advance_x and
      // advance_y carry the direction, with y negative upwards: one quarter turn moves the pen by
      // (0, -a).
      EXPECT_EQ(g.advance, g0.advance);
      const int a = g0.advance;
      const std::pair<int, int> expected[] = {{0, -a}, {-a, 0}, {0, a}};
      EXPECT_EQ(std::make_pair(g.advance_x, g.advance_y), expected[quarter - 1]);
    }
  }
}

TEST(RequestEscapement, SlantedTextAdvancesAlongItsAngle) {
  FontRequest r = request("Arial", -24);
  r.escapement = 450;
  const Font& f = *create_font(r);
  const Glyph& g = f.glyph('W');
  EXPECT_GT(ink(g), 0);
  // The cosine and sine of 45 degrees are both 0.7071. The tolerance of 0.5 allows for rounding to
  // whole pixels: an advance of 23 gives 16.26, stored as 16.
  EXPECT_NEAR(g.advance_x, g.advance * 0.7071, 0.5);
  EXPECT_NEAR(g.advance_y, -g.advance * 0.7071, 0.5);
  r.escapement = -900;  // the same as 2700
  EXPECT_EQ(create_font(r)->escapement(), 2700);
  // Angles are brought into a single turn of 3600: 4500 less one turn is 900.
  r.escapement = 3600 + 900;
  EXPECT_EQ(create_font(r)->escapement(), 900);
}

// Both fonts use the same face and size, so equal masks mean that two codes reached the same
// character. The character set may change only which glyph a code selects, not how it is drawn.
TEST(RequestCharset, OemCodesFindCodePage437Glyphs) {
  FontRequest r = request("Courier New");
  const Font& ansi = *create_font(r);
  r.charset = kOemCharset;
  const Font& oem = *create_font(r);
  EXPECT_EQ(oem.metrics().charset, kOemCharset);
  EXPECT_EQ(oem.glyph(0x84).mask, ansi.glyph(0xE4).mask);  // ä
  EXPECT_EQ(oem.glyph(0xE1).mask, ansi.glyph(0xDF).mask);  // ß
  EXPECT_GT(ink(oem.glyph(0xC9)), 0);                      // box corners
  // Double and single corner must differ, which would fail if both codes fell back to the default
  // glyph.
  EXPECT_NE(oem.glyph(0xC9).mask, oem.glyph(0xDA).mask);
  EXPECT_EQ(oem.glyph('A').mask, ansi.glyph('A').mask);
}

TEST(RequestCharset, SymbolCodesFindSymbols) {
  for (const char* face : {"Symbol", "Arial"}) {
    SCOPED_TRACE(face);
    FontRequest r = request(face);
    r.charset = kSymbolCharset;
    const Font& sym = *create_font(r);
    r.charset = kAnsiCharset;
    r.face = "Arial";
    const Font& text = *create_font(r);
    EXPECT_EQ(sym.metrics().charset, kSymbolCharset);
    const Glyph& missing = sym.glyph(0x80);  // empty in the symbol encoding: default glyph
    // The default glyph may have ink itself, so ink alone does not show that a code was found.
    // Each mask is therefore also compared with the one of the undefined code.
    for (int c : {int{'a'}, int{'p'}, int{'W'}, 0xA5, 0xD6}) {
      const Glyph& g = sym.glyph(static_cast<uint8_t>(c));
      EXPECT_GT(ink(g), 0) << c;
      EXPECT_NE(g.mask, missing.mask) << c;
      // For the letter codes the result must also differ from the Latin letter, which would appear
      // if the codes were looked up as ordinary text.
      if (c < 0x80) {
        EXPECT_NE(g.mask, text.glyph(static_cast<uint8_t>(c)).mask) << c;
      }
    }
  }
}

// Code 0x81 has no character in Windows-1252 and so supplies the default glyph to compare with.
// The check on A rules out a font that draws every code that way.
TEST(RequestCharset, AnsiControlCodesDrawTheDefaultGlyph) {
  const Font& f = *create_font(request("Arial"));
  EXPECT_EQ(f.glyph(9).mask, f.glyph(0x81).mask);
  EXPECT_EQ(f.glyph(1).mask, f.glyph(0x81).mask);
  EXPECT_NE(f.glyph('A').mask, f.glyph(0x81).mask);
}

// Comparing the returned pointers shows whether the same font object is shared. Letter case in the
// face name must not create a second font, while an angle of just one degree must.
TEST(RequestCache, SameRequestSameFont) {
  FontRequest r = request("Arial", -13);
  auto a = create_font(r);
  EXPECT_EQ(create_font(r), a);
  r.face = "ARIAL";
  EXPECT_EQ(create_font(r), a);
  r.escapement = 10;
  EXPECT_NE(create_font(r), a);
}

TEST(FontFamilies, ListsInstalledOutlineFamiliesThatCanBeRequested) {
  std::vector<std::string> families = font_families();
  for (const char* needed : {"Liberation Sans", "Liberation Mono", "Liberation Serif", "DejaVu Sans"})
    EXPECT_NE(std::find(families.begin(), families.end(), needed), families.end()) << needed;
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  // In a sorted list equal names stand side by side, so looking at neighbours is enough to rule
  // out duplicates anywhere.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
  for (const std::string& name : families) {
    FontRequest r = request("");
    r.face = name;
    // A listed name must lead back to its own family, not to a substitute or fallback.
    EXPECT_EQ(create_font(r)->metrics().face, name);
  }
}

}  // namespace
}  // namespace zintar::platform::font
