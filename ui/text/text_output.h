// Text output as the other user-interface units see it: the grid's size, the hooks the main
// window calls when it is created and destroyed and when it asks for its size limits, and
// the print-job flag that makes the grid commands refuse to run.
#pragma once

#include <cstdint>

namespace zintar::ui::text {

// The grid's size in cells. The window-size command sets width div 8 columns and height
// div 15 rows; the size is kept within the capacity of the grid's buffers (which the screen
// size fixes when the window is created) and at 1 x 1 or more, so no size can make the grid
// write outside its buffer.
void set_grid_size(int columns, int rows);
int grid_columns();
int grid_rows();

// The main window handles its creation message: the grid's buffers get the capacity of a
// screen of that size, blanked, and the grid fonts are measured.
void window_created(int screen_width, int screen_height);
// The main window is destroyed: the buffers are freed and the cursor goes back to 0, 0.
// What the grid showed is kept for the text dump written at exit.
void window_destroyed();
// Measures the grid fonts: cell width, cell height and caret position. Run at creation and
// whenever the window asks for its size limits.
void measure_fonts();

// Whether a print job is open. The printing unit installs the answer; until it does, no
// job is ever open.
using PrintJobQuery = bool (*)();
void set_print_job_query(PrintJobQuery q);
bool print_job_open();

}  // namespace zintar::ui::text
