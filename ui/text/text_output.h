// Text output as the other user-interface units see it: the grid's size, and the hooks the
// main window calls when it is created and destroyed and when it asks for its size limits.
#pragma once

namespace zintar::ui::text {

// The grid's size in cells (the window-size command gives width div 8 and height div 15).
// It is kept within the capacity of the grid's buffers and at 1 x 1 or more, so that no size
// can make the grid write outside its buffer; rows keep their place when it changes.
void set_grid_size(int columns, int rows);
int grid_columns();
int grid_rows();

// The main window has built the grid's buffer (capacity x blanks) on its creation message.
void window_created();
// The main window is destroyed and frees the buffer: what the grid showed is kept for the
// text dump written at exit.
void window_destroyed();
// Measures the grid fonts: cell width, cell height and caret position. Run at creation and
// whenever the window asks for its size limits.
void measure_fonts();

// For a window that is not the main-window unit's (the recording device of tests): gives
// the grid the capacity of a screen of that size and a blank buffer, then window_created.
void allocate_grid(int screen_width, int screen_height);

// Binds text output to the main-window unit: its hooks, and the text device over it.
void bind_to_main_window();

}  // namespace zintar::ui::text
