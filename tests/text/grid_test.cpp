// The grid model: writing with control characters, wrapping, scrolling through the ring of
// rows, the cursor, clearing, and a grid size kept within the buffers.
#include "tests/text/text_fixture.h"
#include "ui/text/grid.h"
#include "ui/text/text_output.h"

namespace zintar::test {
namespace {

using ui::text::write_text;

TEST_F(TextTest, FirstOutputCreatesTheWindowAndMeasuresTheCell) {
  EXPECT_FALSE(dev->window_exists());
  ASSERT_TRUE(run("LOCATE 3,5"));
  EXPECT_FALSE(dev->window_exists()) << "moving the cursor needs no window";
  ASSERT_TRUE(run("PRINT \"x\""));
  EXPECT_TRUE(dev->window_exists());
  EXPECT_EQ(grid().cell_width, 8);
  EXPECT_EQ(grid().cell_height, 15);
  EXPECT_EQ(grid().tallest_font, 2);
  EXPECT_EQ(grid().capacity_columns, 80);
  EXPECT_EQ(grid().capacity_rows, 32);
  EXPECT_EQ(row(3), "    x");
}

TEST_F(TextTest, ControlCharactersOfWriteText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string row1;
    int cursor_column;  // 0-based, after the write
  } cases[] = {
      {"carriage return does not move", "ab\rc", "abc", 3},
      {"backspace blanks the cell before", "abc\bd", "abd", 3},
      {"backspace at the left edge does nothing", "\b\bx", "x", 1},
      {"tab is a glyph of its own", "a\tb", "a\tb", 3},
      {"bell beeps and stores nothing", "a\ab", "ab", 2},
  };
  for (const Case& c : cases) {
    SetUp();
    write_text(c.bytes);
    EXPECT_EQ(row(1), c.row1) << c.what;
    EXPECT_EQ(grid().cursor_column, c.cursor_column) << c.what;
    EXPECT_EQ(grid().cursor_row, 0) << c.what;
  }
  SetUp();
  write_text("\a\a");
  EXPECT_EQ(dev->beeps, 2);
}

TEST_F(TextTest, TheEightiethCharacterContinuesInTheNextRow) {
  write_text(std::string(80, 'a') + "b");
  EXPECT_EQ(row(1), std::string(80, 'a'));
  EXPECT_EQ(row(2), "b");
  EXPECT_EQ(grid().cursor_row, 1);
  EXPECT_EQ(grid().cursor_column, 1);
  EXPECT_EQ(dev->scrolls, 0);
}

TEST_F(TextTest, ALineEndOnTheLastRowScrollsByOneCell) {
  for (int k = 1; k <= 32; ++k) write_text("line " + std::to_string(k) + "\n");
  // The 32nd line end scrolled: lines 2..32 move up, the last row is new and blank.
  EXPECT_EQ(dev->scrolls, 1);
  EXPECT_EQ(dev->scrolled_pixels, 15);
  EXPECT_EQ(row(1), "line 2");
  EXPECT_EQ(row(31), "line 32");
  EXPECT_EQ(row(32), "");
  EXPECT_EQ(grid().cursor_row, 31);
  EXPECT_EQ(grid().first_row, 1);
  EXPECT_EQ(shown(1), "line 2") << "the picture scrolled with the grid";
  write_text("next");
  EXPECT_EQ(row(32), "next");
  EXPECT_EQ(shown(32), "next");
  // The whole new row was drawn in the current colours, blanks included.
  EXPECT_EQ(dev->cell(79, 31).background, platform::gdi::kWhite);
}

TEST_F(TextTest, TheRingWrapsAroundAfterAFullTurn) {
  for (int k = 1; k <= 100; ++k) write_text("n" + std::to_string(k) + "\n");
  EXPECT_EQ(dev->scrolls, 69);
  EXPECT_EQ(grid().first_row, 69 % 32);
  for (int r = 1; r <= 31; ++r) EXPECT_EQ(row(r), "n" + std::to_string(69 + r)) << r;
  EXPECT_EQ(row(32), "");
}

TEST_F(TextTest, WrappingOnTheLastRowScrollsFirst) {
  ASSERT_TRUE(run("LOCATE 32,79"));
  write_text("xyz");
  EXPECT_EQ(dev->scrolls, 1);
  EXPECT_EQ(row(31), std::string(78, ' ') + "xy");
  EXPECT_EQ(row(32), "z");
}

TEST_F(TextTest, GotoCellClampsToTheGrid) {
  struct Case {
    int column, row, want_column, want_row;
  } cases[] = {{1, 1, 0, 0}, {80, 32, 79, 31}, {0, 0, 0, 0}, {-5, 99, 0, 31}, {200, -1, 79, 0}};
  for (const Case& c : cases) {
    ui::text::goto_cell(c.column, c.row);
    EXPECT_EQ(grid().cursor_column, c.want_column) << c.column << "," << c.row;
    EXPECT_EQ(grid().cursor_row, c.want_row) << c.column << "," << c.row;
  }
}

TEST_F(TextTest, ClearGridBlanksTheCellsAndDrawsNothing) {
  write_text("hello\nworld");
  int draws = dev->draws;
  ui::text::clear_grid();
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(grid().cursor_column, 0);
  EXPECT_EQ(grid().cursor_row, 0);
  EXPECT_EQ(dev->draws, draws);
  EXPECT_EQ(shown(1), "hello") << "the window still shows the old text";
}

// The cell comes from the grid fonts 1 up to the tallest font as the measurement starts
// (font 0 never counts): the widest character, the largest ascent, and two pixels less than
// the line spacing of the first font with the largest one, which becomes the tallest font.
TEST_F(TextTest, TheCellIsMeasuredFromTheGridFonts) {
  struct Font {
    int height, external_leading, ascent, max_char_width;
  };
  struct Case {
    const char* what;
    Font fonts[4];
    int width, height, ascent, tallest;
  } cases[] = {
      {"equal fonts: the last one is the tallest", {{13, 0, 11, 8}, {15, 2, 12, 8}, {15, 2, 12, 8}, {15, 2, 12, 8}},
       8, 15, 12, 2},
      {"a taller font 1", {{13, 0, 11, 8}, {20, 1, 16, 9}, {15, 2, 12, 8}, {15, 2, 12, 8}}, 9, 19, 16, 1},
      {"font 2 is measured although font 1 became the tallest",
       {{13, 0, 11, 8}, {20, 1, 16, 9}, {15, 2, 14, 12}, {15, 2, 12, 8}}, 12, 19, 16, 1},
      {"a taller font 2", {{13, 0, 11, 8}, {12, 1, 10, 7}, {18, 0, 14, 8}, {15, 2, 12, 8}}, 8, 16, 14, 2},
      {"fonts 0 and 3 never count", {{40, 5, 30, 20}, {15, 2, 12, 8}, {15, 2, 12, 8}, {40, 5, 30, 20}}, 8, 15, 12, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int f = 0; f < 4; ++f) {
      platform::font::Metrics m;
      m.height = c.fonts[f].height;
      m.external_leading = c.fonts[f].external_leading;
      m.ascent = c.fonts[f].ascent;
      m.descent = m.height - m.ascent;
      m.max_char_width = c.fonts[f].max_char_width;
      dev->font_metrics[f] = m;
    }
    write_text("x");  // the window's creation measures the fonts
    EXPECT_EQ(grid().cell_width, c.width) << c.what;
    EXPECT_EQ(grid().cell_height, c.height) << c.what;
    EXPECT_EQ(grid().cell_ascent, c.ascent) << c.what;
    EXPECT_EQ(grid().tallest_font, c.tallest) << c.what;
    EXPECT_EQ(dev->last_draw.pad_font, c.tallest == 2 ? -1 : c.tallest) << c.what << ": grid font 2 padded";
    // Measured again (the window asks for its size limits), the loop ends at the tallest font.
    ui::text::measure_fonts();
    EXPECT_EQ(grid().cell_height, c.height) << c.what;
    EXPECT_EQ(grid().tallest_font, c.tallest) << c.what;
  }
}

TEST_F(TextTest, ALowerFontIsPaddedToTheFullCellHeight) {
  struct Case {
    int font, pad_font;
  } cases[] = {{0, 2}, {1, 2}, {2, -1}, {3, 2}};
  for (const Case& c : cases) {
    ASSERT_TRUE(run("FONT " + std::to_string(c.font) + "\nPRINT \"ab\";"));
    EXPECT_EQ(dev->last_draw.chars, "ab");
    EXPECT_EQ(dev->last_draw.font, c.font);
    EXPECT_EQ(dev->last_draw.pad_font, c.pad_font) << "font " << c.font;
    EXPECT_EQ(dev->cell(grid().cursor_column - 1, 0).font, c.font);
  }
}

// A grid size from the window-size command is kept within the buffers, whatever it is.
TEST_F(TextTest, GridSizeStaysWithinTheBuffers) {
  struct Case {
    int columns, rows, want_columns, want_rows;
  } cases[] = {{80, 32, 80, 32}, {40, 10, 40, 10}, {500, 200, 80, 32}, {0, 0, 1, 1}, {-3, -1, 1, 1}};
  write_text("x");  // the buffers exist from here on
  for (const Case& c : cases) {
    ui::text::set_grid_size(c.columns, c.rows);
    EXPECT_EQ(ui::text::grid_columns(), c.want_columns) << c.columns << "x" << c.rows;
    EXPECT_EQ(ui::text::grid_rows(), c.want_rows) << c.columns << "x" << c.rows;
    // Filling the whole grid and scrolling it must stay inside the buffer (the sanitizer
    // build checks every cell written).
    std::string all(static_cast<size_t>(c.want_columns) * c.want_rows + 5, 'z');
    write_text(all + "\n\n");
    EXPECT_LT(grid().cursor_row, c.want_rows);
  }
}

TEST_F(TextTest, ASizeSetBeforeTheWindowIsFittedAtCreation) {
  use_screen(320, 200);  // room for 40 x 13 cells
  ui::text::set_grid_size(100, 50);
  EXPECT_EQ(ui::text::grid_columns(), 100);
  write_text("a");
  EXPECT_EQ(grid().capacity_columns, 40);
  EXPECT_EQ(grid().capacity_rows, 13);
  EXPECT_EQ(ui::text::grid_columns(), 40);
  EXPECT_EQ(ui::text::grid_rows(), 13);
}

TEST_F(TextTest, ResizingKeepsTheRowsInPlace) {
  for (int k = 10; k <= 49; ++k) write_text("row " + std::to_string(k) + " xyz\n");  // 9 scrolls
  ASSERT_EQ(row(1), "row 19 xyz");
  ui::text::set_grid_size(6, 10);
  EXPECT_EQ(row(1), "row 19");
  EXPECT_EQ(row(10), "row 28");
  EXPECT_EQ(grid().first_row, 0);
  EXPECT_EQ(grid().cursor_row, 9) << "the cursor stays inside";
  ui::text::set_grid_size(80, 32);
  EXPECT_EQ(row(1), "row 19");
  EXPECT_EQ(row(11), "");
}

TEST_F(TextTest, TheDestroyedWindowLeavesItsRowsForTheDump) {
  write_text("kept\n");
  dev->destroy_window();
  EXPECT_TRUE(grid().buffer.empty());
  ASSERT_FALSE(ui::text::g_text.rows_at_destroy.empty());
  EXPECT_EQ(ui::text::g_text.rows_at_destroy[0], "kept");
  write_text("lost");  // the window is not made again
  EXPECT_FALSE(dev->window_exists());
}

}  // namespace
}  // namespace zintar::test
