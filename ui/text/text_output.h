// Text output as the other user-interface units see it: the grid's size and cell, and what
// the main window tells it of its life (created, measured, sized, destroyed).
#pragma once

namespace zintar::ui::text {

// The pixels of a grid cell as the window's size and the screen's give the grid's size in
// cells: width div 8, height div 15.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 15;

// The grid's size in cells. It is kept within the capacity of the grid's buffer and at 1 x 1
// or more, so that no size can make the grid write outside its buffer; rows keep their place
// when it changes.
void set_grid_size(int columns, int rows);
int grid_columns();
int grid_rows();

// The window was given a size in pixels: the grid takes width div 8 by height div 15 cells.
void window_sized(int width, int height);
// The window was created over a screen of this size: the grid gets a buffer of the screen's
// capacity in cells, all blank, and is fitted into it.
void window_created(int screen_width, int screen_height);
// The main window is destroyed: what the grid showed is kept for the text dump written at
// exit, and the buffer is freed.
void window_destroyed();
// Measures the grid fonts: cell width, cell height and caret position. Run at creation and
// whenever the window asks for its size limits.
void measure_fonts();

// Binds text output to the main-window unit: its listener, and the text device over it.
void bind_to_main_window();

}  // namespace zintar::ui::text
