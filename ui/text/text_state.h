// The state of text output, in one place: the grid, the free-text settings and the values
// the last INPUT read. It lives for the whole run; reset_text_state starts a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

namespace zintar::ui::text {

struct Grid {
  // Size in cells; kept within the capacity once the buffers exist.
  int16_t columns = 80;
  int16_t rows = 32;
  // (screen width div 8) x (screen height div 15), fixed when the window is created.
  int16_t capacity_columns = 0;
  int16_t capacity_rows = 0;
  // One byte per cell, `columns` cells per buffer row; grid row r is buffer row
  // (r + first_row) mod rows. Empty while no window exists.
  std::vector<uint8_t> chars;
  // The grid font each cell was written in, in the same layout: only the text dump reads
  // it, to show OEM characters as what they look like.
  std::vector<uint8_t> fonts;
  int16_t first_row = 0;
  int16_t cursor_column = 0;
  int16_t cursor_row = 0;
  uint8_t attribute = 0xF0;  // low nibble text colour, high nibble background
  uint8_t font = 2;          // current grid font, 0..3
  uint8_t tallest = 2;       // the grid font whose height set the cell height
  int16_t cell_width = 1;
  int16_t cell_height = 1;
  int16_t cell_ascent = 0;
  bool allocated() const { return !chars.empty(); }
};

// Settings of the next font creation.
struct FontSettings {
  uint8_t charset = 0;  // 0 ANSI, 255 OEM, 2 symbol
  int16_t angle = 0;    // escapement and orientation, tenths of a degree
};

struct LastInput {
  int16_t i = 0;
  int32_t l = 0;
  double f = 0.0;
  Text s;
};

struct TextState {
  Grid grid;
  FontSettings font;
  LastInput last_input;
  // The grid's rows as the text dump writes them, taken when the window was destroyed.
  std::vector<std::string> rows_at_destroy;
};

extern TextState g_text;

// Everything back to its start values; the buffers are freed.
void reset_text_state();

}  // namespace zintar::ui::text
