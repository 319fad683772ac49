// The install functions of the user-interface units.
#pragma once

namespace zintar::ui {

// The window unit, the message pump, input events and graphics.
void install_window_system();
// The graphics commands: pens, brushes, pixels, flood fills, lines and figures.
void install_graphics();
// Text output: the grid, PRINT and INPUT, boxes, colours, fonts and free text.
void install_text_output();
// The element list, its reading function and system variable.
void install_element_list();

}  // namespace zintar::ui
