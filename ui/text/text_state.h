// The state of text output: the grid (size, buffer, ring offset, cursor, attribute, grid
// font, cell size), the grid font of each cell (for the text dump), the layout the buffer
// holds, the free-text settings and the values the last INPUT read. Text output owns all of
// it; the main window only tells it that it was created, sized or destroyed. It lives for
// the whole run; reset_text_state starts a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

namespace zintar::ui::text {

// The text grid over the client area. Its size is always within its buffer's capacity and at
// least 1 x 1: every change of it goes through set_grid_size or window_created, which fit
// the rows into the buffer at once.
struct Grid {
  int16_t columns = 80, rows = 32;
  int16_t capacity_columns = 0, capacity_rows = 0;  // set when the window is created
  std::vector<uint8_t> buffer;                      // capacity_columns x capacity_rows cells
  int16_t first_row = 0;
  int16_t cursor_column = 0, cursor_row = 0;
  uint8_t attribute = 0xF0;
  uint8_t grid_font = 2;
  uint8_t tallest_font = 2;
  int16_t cell_width = 1, cell_height = 1, cell_ascent = 0;
};

Grid& grid();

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
  // The grid font each cell was last drawn in, in the buffer's layout.
  std::vector<uint8_t> cell_fonts;
  // The size the buffer is laid out for (0 x 0 while there is no buffer).
  int16_t layout_columns = 0;
  int16_t layout_rows = 0;
  FontSettings font;
  LastInput last_input;
  // The grid's rows as the text dump writes them, taken when the window was destroyed.
  std::vector<std::string> rows_at_destroy;
};

extern TextState g_text;

// Text output's state and the grid back to their start values (no window exists then).
void reset_text_state();

}  // namespace zintar::ui::text
