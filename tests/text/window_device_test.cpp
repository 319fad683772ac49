// The text device over the window system, with a small stand-in for the main window (its
// own context, a backing image, a paint handler that copies the image back): pixels on both
// targets, the pad of lower fonts, box lines that join, scrolling of both surfaces, the caret,
// user fonts, and a reference picture of a sample program.
#include <filesystem>

#include "core/state.h"
#include "platform/gdi/png_io.h"
#include "tests/text/stand_in_window.h"
#include "tests/text/text_fixture.h"

namespace zintar::test {
namespace {

class WindowText : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    start_stand_in_window();
    dev = nullptr;
  }
  void TearDown() override {
    TextTest::TearDown();
    stop_stand_in_window();
  }
  static gdi::Pixel image_at(int x, int y) { return gdi::pixel_of(gdi::get_pixel(win.image, x, y)); }
  static gdi::Pixel window_at(int x, int y) { return gdi::pixel_of(gdi::get_pixel(win.dc, x, y)); }
  // Pixels of the image's cell (column, row), 0-based, with the given colour.
  static int ink_in_cell(int column, int row, gdi::Pixel colour) {
    int n = 0;
    for (int y = row * 15; y < row * 15 + 15; ++y)
      for (int x = column * 8; x < column * 8 + 8; ++x) n += image_at(x, y) == colour;
    return n;
  }
  static bool window_matches_image() {
    platform::Rect c = user::get_client_rect(win.hwnd);
    for (int y = c.top; y < c.bottom; ++y)
      for (int x = c.left; x < c.right; ++x)
        if (window_at(x, y) != image_at(x, y)) return false;
    return true;
  }
};

constexpr gdi::Pixel kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0xFFFF00, kDarkBlue = 0x000088;

TEST_F(WindowText, TextIsDrawnOnTheWindowAndItsBackingImage) {
  ASSERT_TRUE(run("COLOR 14,1\nPRINT \"Hallo\""));
  EXPECT_TRUE(win.exists);
  EXPECT_EQ(grid().cell_width, 8);
  EXPECT_EQ(grid().cell_height, 15);
  EXPECT_GT(ink_in_cell(0, 0, kYellow), 10) << "the H in yellow";
  EXPECT_GT(ink_in_cell(0, 0, kDarkBlue), 40) << "on dark blue";
  EXPECT_EQ(ink_in_cell(0, 0, kWhite), 0);
  EXPECT_EQ(ink_in_cell(5, 0, kWhite), 120) << "nothing beyond the text";
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, ALowerFontGetsTheFullCellInTheBackground) {
  // The ANSI font is 13 rows high; blanks of the tallest font paint the cell's last rows.
  ASSERT_TRUE(run("COLOR 0,4\nFONT 0\nPRINT \"a\";"));
  for (int y = 0; y < 15; ++y) EXPECT_NE(image_at(7, y), kWhite) << "row " << y;
  EXPECT_EQ(image_at(8, 0), kWhite);
}

TEST_F(WindowText, BoxLinesJoinFromCellToCell) {
  ASSERT_TRUE(run("TBOX 1,1-4,6;1"));
  // The double vertical line of column 1 has ink in every pixel row from the corner down to
  // the bottom corner: the characters are drawn twice, one pixel apart.
  int x = -1;
  for (int i = 0; i < 8 && x < 0; ++i)
    if (image_at(i, 20) == kBlack) x = i;
  ASSERT_GE(x, 0);
  for (int y = 8; y < 52; ++y) EXPECT_EQ(image_at(x, y), kBlack) << "y " << y;
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, ScrollingMovesTheWindowAndTheImageWithGraphics) {
  ASSERT_TRUE(run("PRINT \"oben\""));
  // A mark drawn on both targets, as a graphics command would draw it.
  for (Handle dc : {win.dc, win.image}) gdi::set_pixel(dc, 300, 40, gdi::rgb(255, 0, 0));
  for (int k = 0; k < 31; ++k) ASSERT_TRUE(run("PRINT \"z\""));
  EXPECT_EQ(ink_in_cell(1, 0, kBlack), 0) << "\"oben\" scrolled away";
  EXPECT_GT(ink_in_cell(0, 0, kBlack), 0) << "the first \"z\" is on top";
  EXPECT_EQ(image_at(300, 25), 0xFF0000u) << "graphics scroll with the text";
  EXPECT_EQ(window_at(300, 25), 0xFF0000u);
  EXPECT_TRUE(window_matches_image());
  // A repaint from the backing image shows the same picture.
  user::invalidate_rect(win.hwnd, nullptr, false);
  user::update_window(win.hwnd);
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, TheCaretIsAnInvertedBarOnTheWindowOnly) {
  ASSERT_TRUE(run("PRINT \"ab\";"));
  win.keys.clear();
  ui::text::TextDevice& d = ui::text::device();
  int y = grid().cell_ascent;
  d.show_caret(16, y, 8, 2);
  EXPECT_EQ(window_at(16, y), kBlack);
  EXPECT_EQ(window_at(23, y + 1), kBlack);
  EXPECT_EQ(window_at(16, y + 2), kWhite);
  EXPECT_EQ(image_at(16, y), kWhite);
  d.hide_caret();
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, InputReadsTheKeyQueueOfTheWindow) {
  win.keys = "4x\b2\r";
  ASSERT_TRUE(run("DECLARE N%\nINPUT N%\nPRINT N%"));
  EXPECT_EQ(row(1), "42");
  EXPECT_EQ(row(2), "42");
}

TEST_F(WindowText, UserFontsReplaceEachOtherOnBothTargets) {
  ASSERT_TRUE(run("CLS"));
  ASSERT_TRUE(run("SETFONT \"Arial\",20,0,1,0,0"));
  Handle first = ui::text::user_font_handle();
  EXPECT_NE(first, 0);
  EXPECT_EQ(gdi::current_object(win.dc, platform::ObjectType::Font), first);
  EXPECT_EQ(gdi::current_object(win.image, platform::ObjectType::Font), first);
  ASSERT_TRUE(run("SETFONT \"Times New Roman\",12,0,0,1,0"));
  Handle second = ui::text::user_font_handle();
  ASSERT_TRUE(run("DECLARE H%\nLET H%=%CTRLFONTH"));
  EXPECT_EQ(static_cast<Handle>(core::g_core.ints.e[1].value), second) << "the controls' font";
  EXPECT_EQ(gdi::object_type(first), platform::ObjectType::None) << "the old user font is deleted";
  EXPECT_EQ(gdi::current_object(win.image, platform::ObjectType::Font), second);
  // Grid output selects its own font only while it draws.
  ASSERT_TRUE(run("PRINT \"x\""));
  EXPECT_EQ(gdi::current_object(win.dc, platform::ObjectType::Font), second);
}

TEST_F(WindowText, ClsFillsBothTargetsAndKeepsTheBrush) {
  ASSERT_TRUE(run("PRINT \"x\"\nCLS 992"));
  EXPECT_EQ(image_at(0, 0), 0x00FF00u);
  EXPECT_EQ(image_at(639, 479), 0x00FF00u);
  EXPECT_TRUE(window_matches_image());
  ASSERT_NE(win.fill, 0);
  EXPECT_EQ(gdi::current_object(win.image, platform::ObjectType::Brush), win.fill);
  ASSERT_TRUE(run("CLS"));
  EXPECT_EQ(image_at(10, 10), kWhite);
  EXPECT_EQ(win.fill, 0) << "white is the stock brush; the green one is released";
}

// What a sample program looks like; the reference picture was looked at by a person.
TEST_F(WindowText, SampleProgramMatchesItsReferencePicture) {
  ASSERT_TRUE(run(R"(PRINT "Schwarz auf Weiß: ANSI fixed, OEM fixed, system fixed"
FONT 0
PRINT "FONT 0 ÄÖÜ äöü ß 0123456789"
FONT 1
PRINT "FONT 1 {C9}{CD}{BB} {B0}{B1}{B2} {03}{04}{05}{06}"
FONT 2
COLOR 14,1
PRINT "Gelb auf Dunkelblau"
COLOR 15,4
PRINT "Weiß auf Dunkelrot";
COLOR 0,15
PRINT
PRINT
COLOR 10,0
PRINT " 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 "
COLOR 0,15
TBOX 9,2-13,30;1
PRINT "doppelt"
TBOX 9,32-13,60;2
PRINT "waagrecht doppelt"
TBOX 14,2-17,30;0
PRINT "einfach"
TBOX 14,32-17,60;3
PRINT "ohne Rand"
CHARSET 0
SETFONT "Arial",24,0,1,0,0
TEXTCOLOR 31744,-1
TEXTAT 20,280,"Freier Text in Arial"
TEXTANGLE 300
SETFONT "Times New Roman",20,0,0,1,1
TEXTCOLOR 31,32767
TEXTAT 300,380,"gedreht"
LOCATE 30,1
COLOR 0,15
PRINT "Ende")"));
  for (int c = 0; c < 16; ++c) {
    // A row of cells in each of the 16 colours.
    ASSERT_TRUE(run("LOCATE 6," + std::to_string(1 + 2 * c) + "\nCOLOR 0," + std::to_string(c) + "\nPRINT \"  \";"));
  }
  EXPECT_TRUE(window_matches_image());
  std::shared_ptr<gdi::Surface> s = gdi::bitmap_surface(win.bitmap);
  ASSERT_TRUE(s);
  namespace fs = std::filesystem;
  const fs::path ref = fs::path(TEXT_REFERENCE_DIR) / "sample_program.png";
  const char* update = std::getenv("ZINTAR_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(gdi::write_png(ref.string(), *s));
    GTEST_SKIP() << "wrote " << ref;
  }
  gdi::Surface want;
  ASSERT_TRUE(gdi::read_png(ref.string(), want)) << ref;
  fs::create_directories(TEXT_ACTUAL_DIR);
  const fs::path actual = fs::path(TEXT_ACTUAL_DIR) / "sample_program.png";
  ASSERT_EQ(want.width(), s->width());
  ASSERT_EQ(want.height(), s->height());
  int differ = 0;
  for (int y = 0; y < s->height(); ++y)
    for (int x = 0; x < s->width(); ++x) differ += (s->at(x, y) & 0xFFFFFF) != (want.at(x, y) & 0xFFFFFF);
  if (differ) gdi::write_png(actual.string(), *s);
  EXPECT_EQ(differ, 0) << "pixels differ from " << ref << "; the picture is in " << actual;
}

}  // namespace
}  // namespace zintar::test
