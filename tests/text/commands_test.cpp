// The grid and free-text commands over the recording device: colours, grid fonts, boxes,
// clearing, user fonts, free text, and the refusals while a print job is open.
#include "core/api.h"
#include "core/state.h"
#include "tests/text/text_fixture.h"
#include "ui/text/colours.h"
#include "ui/window/main_window.h"

namespace zintar::test {
namespace {

using platform::gdi::rgb;

TEST(Colours, TheSixteenGridColours) {
  EXPECT_EQ(ui::text::grid_colour(0), rgb(0, 0, 0));
  EXPECT_EQ(ui::text::grid_colour(1), rgb(0, 0, 136));
  EXPECT_EQ(ui::text::grid_colour(7), rgb(204, 204, 204));
  EXPECT_EQ(ui::text::grid_colour(8), rgb(68, 68, 68));
  EXPECT_EQ(ui::text::grid_colour(14), rgb(255, 255, 0));
  EXPECT_EQ(ui::text::grid_colour(31), rgb(255, 255, 255)) << "only the low nibble counts";
}

TEST_F(TextTest, ColorSetsTheAttributeAndTheContexts) {
  ASSERT_TRUE(run("COLOR 14,1"));
  // The background is the high nibble and the foreground the low one: 1 and 14 give 0x1E. Below,
  // 31 and 255 both reduce to 15, giving 0xFF.
  EXPECT_EQ(grid().attribute, 0x1E);
  EXPECT_EQ(dev->text_colour, rgb(255, 255, 0));
  EXPECT_EQ(dev->background_colour, rgb(0, 0, 136));
  ASSERT_TRUE(run("PRINT \"gelb\""));
  EXPECT_EQ(dev->cell(0, 0).text, rgb(255, 255, 0));
  EXPECT_EQ(dev->cell(3, 0).background, rgb(0, 0, 136));
  ASSERT_TRUE(run("COLOR 31,255"));
  EXPECT_EQ(grid().attribute, 0xFF);
}

TEST_F(TextTest, FontSelectsAGridFont) {
  struct Case {
    const char* arg;
    // The cases run on one state, so 4 and 200 both start from font 2 and must end there, while -1
    // ends at 3.
    int want;
  } cases[] = {{"1", 1}, {"0", 0}, {"3", 3}, {"2", 2}, {"4", 2}, {"200", 2}, {"-1", 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(run(std::string("FONT ") + c.arg));
    EXPECT_EQ(grid().grid_font, c.want) << c.arg;
  }
}

TEST_F(TextTest, BoxesInEveryStyle) {
  struct Case {
    int style;
    const char* top;  // code page 437 bytes of the top row
    const char* middle;
    const char* bottom;
  } cases[] = {
      {1, "\xc9\xcd\xcd\xbb", "\xba  \xba", "\xc8\xcd\xcd\xbc"},  // double
      {2, "\xd5\xcd\xcd\xb8", "\xb3  \xb3", "\xd4\xcd\xcd\xbe"},  // double horizontal
      {3, "    ", "    ", "    "},                                // none
      {0, "\xda\xc4\xc4\xbf", "\xb3  \xb3", "\xc0\xc4\xc4\xd9"},  // single
      {7, "\xda\xc4\xc4\xbf", "\xb3  \xb3", "\xc0\xc4\xc4\xd9"},
  };
  for (const Case& c : cases) {
    // Starts each style from a fresh fixture, so that no frame or cursor position is left from the
    // case before.
    SetUp();
    ASSERT_TRUE(run("PRINT \"xxxxxxxx\"\nPRINT \"xxxxxxxx\"\nCOLOR 15,4"));
    // The corners are row,column pairs counted from 1, while the device counts from 0: rows 2 to 5
    // and columns 3 to 6 are picture rows 1 to 4 and columns 2 to 5.
    ASSERT_TRUE(run("TBOX 2,3-5,6;" + std::to_string(c.style)));
    EXPECT_EQ(dev->picture_row(1).substr(2, 4), c.top) << c.style;
    EXPECT_EQ(dev->picture_row(2).substr(2, 4), c.middle) << c.style;
    EXPECT_EQ(dev->picture_row(3).substr(2, 4), c.middle) << c.style;
    EXPECT_EQ(dev->picture_row(4).substr(2, 4), c.bottom) << c.style;
    EXPECT_EQ(dev->picture_row(1).substr(0, 2), "xx") << "outside the box nothing changes";
    EXPECT_EQ(dev->cell(2, 1).font, 1) << "the OEM font draws the box";
    EXPECT_EQ(dev->cell(3, 2).background, rgb(136, 0, 0));
    EXPECT_EQ(grid().grid_font, 2) << "the grid font is back";
    // The box is only drawn on the device; the grid's buffer, which row() reads, still has the x
    // characters underneath.
    EXPECT_EQ(row(2), "xxxxxxxx") << "the grid keeps its own characters";
    // Counted from 0, this is the first cell inside the frame, one down and one right of the top
    // left corner.
    EXPECT_EQ(grid().cursor_row, 2);
    EXPECT_EQ(grid().cursor_column, 3);
  }
}

TEST_F(TextTest, BoxesAtTheGridsEdges) {
  ASSERT_TRUE(run("TBOX 1,1-5,20;1"));
  // The numbers are code page 437 characters: 201 and 188 are the double top left and bottom right
  // corners, 191 and 217 the single top right and bottom right ones.
  EXPECT_EQ(dev->cell(0, 0).ch, 201);
  EXPECT_EQ(dev->cell(19, 4).ch, 188);
  EXPECT_EQ(grid().cursor_row, 1);
  EXPECT_EQ(grid().cursor_column, 1);
  ASSERT_TRUE(run("TBOX 30,75-32,80;0"));
  EXPECT_EQ(dev->cell(79, 29).ch, 191) << "col2 equal to the columns is the last column";
  EXPECT_EQ(dev->cell(79, 31).ch, 217);
  // Row and column 0 pass the check; their cells are drawn in the first row and column.
  ASSERT_TRUE(run("CLS\nTBOX 0,0-3,4;1"));
  EXPECT_EQ(dev->cell(3, 2).ch, 188);
}

TEST_F(TextTest, BoxesOutsideTheGridAreRefused) {
  // One bad value per case: a row or column of -1, row 33 of 32, column 81 of 80. The unchanged
  // draw count shows that the refusal comes before anything is drawn.
  for (const char* box : {"TBOX -1,1-5,5;1", "TBOX 1,@SUB(0,1)-5,5;1", "TBOX 1,1-33,5;1", "TBOX 1,1-5,81;1"}) {
    int draws = dev->draws;
    expect_error(box, 222);
    EXPECT_EQ(dev->draws, draws) << box;
  }
}

TEST_F(TextTest, DegenerateBoxesDrawWhatFits) {
  ASSERT_TRUE(run("TBOX 2,2-2,6;0"));  // one row: the bottom line overwrites the top line
  EXPECT_EQ(dev->picture_row(1).substr(1, 5), "\xc0\xc4\xc4\xc4\xd9");
  ASSERT_TRUE(run("TBOX 5,6-4,2;1"));  // corners swapped, no lines
  // Swapped corners are not sorted: the top left character stays at row 5, column 6 and the bottom
  // right one at row 4, column 2.
  EXPECT_EQ(dev->cell(5, 4).ch, 201);
  EXPECT_EQ(dev->cell(1, 3).ch, 188);
}

TEST_F(TextTest, ClsClearsWithWhiteOrAPackedColour) {
  ASSERT_TRUE(run("PRINT \"a\"\nPRINT \"b\"\nCLS"));
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(grid().cursor_row, 0);
  ASSERT_EQ(dev->clears.size(), 1u);
  EXPECT_FALSE(dev->clears[0].has_value()) << "the white stock brush";
  EXPECT_EQ(shown(1), "");
  ASSERT_TRUE(run("CLS 31"));
  ASSERT_EQ(dev->clears.size(), 2u);
  // A packed colour has red in its lowest five bits, so 31 is full red. The cell checked next was
  // never printed on, which shows that the whole window is filled.
  EXPECT_EQ(dev->clears[1], rgb(255, 0, 0));
  EXPECT_EQ(dev->cell(40, 20).background, rgb(255, 0, 0));
  ASSERT_TRUE(run("CLS {01}"));  // below a blank: no colour
  EXPECT_FALSE(dev->clears[2].has_value());
}

TEST_F(TextTest, ClsCreatesTheWindowRepaintDoesNot) {
  // REPAINT without a window succeeds and does nothing; only with one does it count as an
  // invalidation.
  ASSERT_TRUE(run("REPAINT"));
  EXPECT_FALSE(dev->window_exists());
  ASSERT_TRUE(run("CLS"));
  EXPECT_TRUE(dev->window_exists());
  int before = dev->invalidations;
  ASSERT_TRUE(run("REPAINT"));
  EXPECT_EQ(dev->invalidations, before + 1);
}

TEST_F(TextTest, UserFontsAndFreeTextNeedAWindow) {
  expect_error("SETFONT \"Arial\",16,0,1,0,0", 237);
  expect_error("TEXTAT 10,20,\"x\"", 237);
  // The refusal must come before the device is touched, so no font and no text may be recorded.
  EXPECT_FALSE(dev->user_font.has_value());
  EXPECT_TRUE(dev->free_texts.empty());
}

TEST_F(TextTest, FontCreationTakesTheCharacterSetAndAngle) {
  // CHARSET and TEXTANGLE only store values, which the next SETFONT takes up, so they must come
  // first. CHARSET 1 becomes 255, the OEM character set, and 900 tenths of a degree are a quarter
  // turn.
  ASSERT_TRUE(run("CLS\nCHARSET 1\nTEXTANGLE 900\nSETFONT \"Courier New\",-20,8,1,1,0"));
  ASSERT_TRUE(dev->user_font.has_value());
  const platform::font::FontRequest& r = *dev->user_font;
  EXPECT_EQ(r.face, "Courier New");
  EXPECT_EQ(r.height, -20);
  EXPECT_EQ(r.width, 8);
  EXPECT_EQ(r.weight, 700);
  EXPECT_TRUE(r.italic);
  EXPECT_FALSE(r.underline);
  EXPECT_FALSE(r.strikeout);
  EXPECT_EQ(r.charset, 255);
  EXPECT_EQ(r.escapement, 900);
  EXPECT_EQ(r.orientation, 900);
  ASSERT_TRUE(run("CHARSET 2\nCHARSET 7\nTEXTANGLE 0\nSETFONT \"Symbol\",0,0,0,0,5"));
  EXPECT_EQ(dev->user_font->charset, 2) << "7 leaves it";
  // The bold argument only chooses between two weights: 0 gives 400 and 1 gives 700.
  EXPECT_EQ(dev->user_font->weight, 400);
  EXPECT_TRUE(dev->user_font->underline);
  EXPECT_EQ(dev->user_font->escapement, 0);
  ASSERT_TRUE(run("CHARSET 0\nSETFONT \"Arial\",12,0,0,0,0"));
  EXPECT_EQ(dev->user_font->charset, 0);
}

TEST_F(TextTest, FreeTextWritesTheTextFormOfAnyValue) {
  // A background of -1 makes the text transparent. 992 is 31 shifted left by five bits, which is
  // full green.
  ASSERT_TRUE(run("CLS\nTEXTCOLOR 31,-1\nTEXTAT 10,20,\"Hallo\"\nTEXTCOLOR 0,992\nDECLARE F!\nLET F!=2.5\nTEXTAT 1,2,F!"));
  ASSERT_EQ(dev->free_texts.size(), 2u);
  const auto& a = dev->free_texts[0];
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(a.y, 20);
  EXPECT_EQ(a.text, "Hallo");
  EXPECT_FALSE(a.once);
  EXPECT_EQ(a.colour, rgb(255, 0, 0));
  EXPECT_TRUE(a.transparent);
  const auto& b = dev->free_texts[1];
  EXPECT_EQ(b.text, "2.500000");
  EXPECT_FALSE(b.transparent);
  EXPECT_EQ(b.background, rgb(0, 255, 0));
  // A grid drawing takes the grid's colours back.
  ASSERT_TRUE(run("PRINT \"x\""));
  EXPECT_EQ(dev->text_colour, rgb(0, 0, 0));
  EXPECT_FALSE(dev->transparent);
}

TEST_F(TextTest, GridCommandsAreRefusedDuringAPrintJob) {
  ASSERT_TRUE(run("CLS"));
  ui::window::begin_print_targets(0);
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"PRINT 1", "PRINT"}, {"INPUT A$", "INPUT"}, {"TBOX 1,1-3,3;1", "TBOX"}, {"CLS", "CLS"},
      {"REPAINT", "REPAINT"}, {"COLOR 1,2", "COLOR"}, {"FONT 1", "FONT"},
  };
  for (const Case& c : cases) {
    int draws = dev->draws;
    // Each refusal must carry error 221 and the name of the refused command, and leave the device
    // undrawn.
    expect_error(c.line, 221, c.name);
    EXPECT_EQ(dev->draws, draws) << c.line;
  }
  // White background 15 and black text 0, as before the job; an accepted COLOR 1,2 would have left
  // 0x21.
  EXPECT_EQ(grid().attribute, 0xF0);
  EXPECT_EQ(grid().grid_font, 2);
  // An empty PRINT still writes its line end, and the file form goes on.
  ASSERT_TRUE(run("PRINT"));
  EXPECT_EQ(grid().cursor_row, 1);
  // Free text and fonts go to the printer's page, in tenths.
  ASSERT_TRUE(run("SETFONT \"Arial\",12,5,0,0,0\nTEXTAT 3,4,\"p\""));
  // Sizes and positions are multiplied by ten on the page: height 12 becomes 120, and the position
  // 3,4 becomes 30,40.
  EXPECT_EQ(dev->user_font->height, 120);
  EXPECT_EQ(dev->user_font->width, 50);
  ASSERT_EQ(dev->free_texts.size(), 1u);
  EXPECT_EQ(dev->free_texts[0].x, 30);
  EXPECT_EQ(dev->free_texts[0].y, 40);
  EXPECT_TRUE(dev->free_texts[0].once);
}

TEST_F(TextTest, FormatCommandsSetTheNumberFormat) {
  // Three different values, so that a command writing to the wrong setting would show.
  ASSERT_TRUE(run("DECIMALS 2\nSTRWIDTH 7\nNUMWIDTH 9"));
  EXPECT_EQ(core::number_format().decimals, 2);
  EXPECT_EQ(core::number_format().string_width, 7);
  EXPECT_EQ(core::number_format().width, 9);
}

}  // namespace
}  // namespace zintar::test
