// The state of text output. The grid itself (size, buffer, ring offset, cursor, attribute,
// grid font, cell size) is part of the main window's state; here are what text output keeps
// besides: the grid font of each cell (for the text dump), the layout the buffer holds, the
// free-text settings and the values the last INPUT read. It lives for the whole run;
// reset_text_state starts a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"
#include "ui/window/window_state.h"

namespace zintar::ui::text {

using Grid = window::TextGrid;

// The grid, fitted to its buffers: whatever sets the columns and rows (the window-size
// command writes them directly), text output sees at least 1 x 1 and at most the capacity,
// and the rows are laid out anew in the buffer when the size has changed.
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
