// The install functions of the user-interface units.
#pragma once

namespace zintar::ui {

// The window unit, the message pump, input events and graphics.
void install_window_system();
// The graphics commands: pens, brushes, pixels, flood fills, lines and figures.
void install_graphics();
// Text output: the grid, PRINT and INPUT, boxes, colours, fonts and free text.
void install_text_output();
// Bitmaps: BMP files shown, kept in memory, copied and saved.
void install_bitmaps();
// Printing: the print job and the hard copies.
void install_printing();

}  // namespace zintar::ui
