// The text grid's operations: writing with the control characters, the cursor, clearing,
// reading a line from the key queue with echo, and the single cells of boxes. They work on
// g_text.grid and draw through device().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zintar::ui::text {

// WriteText: writes a run of characters at the cursor. 10 ends the row (scrolling on the
// last row), 13 does nothing, 8 blanks the cell before the cursor, 7 beeps; every other code
// is stored and drawn as the font's glyph for it. A full row continues in the next one.
// Creates the main window first.
void write_text(const uint8_t* p, int n);
inline void write_text(std::string_view s) {
  write_text(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
}

// GotoCell: the cursor to a 1-based cell, clamped to the grid.
void goto_cell(int column, int row);

// ClearGrid: creates the main window if needed, blanks the grid's cells and puts the cursor
// at the top left. Draws nothing.
void clear_grid();

// ReadLine: reads one line from the key queue with echo. Backspace takes back the last
// character, codes below 32 other than Enter are ignored, characters beyond size - 2 are
// dropped; Enter ends the line. The line is stored with CR LF after it; returns its length
// with the CR LF (size must be 2 or more).
int read_line(uint8_t* buffer, int size);

// Draws one character in a 1-based cell (clamped to the grid) in the given grid font and
// the current colours, at the cell's top and once more one pixel lower; the grid's
// characters stay as they are. Creates the main window first.
void put_cell(int column, int row, uint8_t ch, int font);

// Grid row r (0-based) as the text dump writes it: UTF-8, trailing blanks cut.
std::string row_dump(int row);

}  // namespace zintar::ui::text
