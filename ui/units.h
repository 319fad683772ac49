// The install functions of the user-interface units.
#pragma once

namespace zintar::ui::window {
// The window unit, the message pump and input events.
void install_window_system();
}  // namespace zintar::ui::window

namespace zintar::ui::graphics {
// The graphics commands: pens, brushes, pixels, flood fills, lines and figures.
void install_graphics();
}  // namespace zintar::ui::graphics

namespace zintar::ui::text {
// Text output: the grid, PRINT and INPUT, boxes, colours, fonts and free text.
void install_text_output();
}  // namespace zintar::ui::text

namespace zintar::ui::lists {
// The element list, its commands, its reading function and system variable.
void install_element_list();
}  // namespace zintar::ui::lists

namespace zintar::ui::bitmap {
// Bitmaps: BMP files shown, kept in memory, copied and saved.
void install_bitmaps();
}  // namespace zintar::ui::bitmap

namespace zintar::ui::print {
// Printing: the print job and the hard copies.
void install_printing();
}  // namespace zintar::ui::print

namespace zintar::ui::controls {
// Controls and program-made dialog windows: their functions, commands and scripted events.
void install_controls();
}  // namespace zintar::ui::controls

namespace zintar::ui {
// The clipboard commands: empty it, put a text on it.
void install_clipboard_commands();
}  // namespace zintar::ui

namespace zintar::ui {
// The cursor commands: its shape and its visibility.
void install_cursor_commands();
}  // namespace zintar::ui

namespace zintar::ui {
// The help command and the help viewer's settings.
void install_help_command();
}  // namespace zintar::ui

namespace zintar::ui::dialogs {
// The standard dialogs' functions: the edit box, the list boxes and the input dialog.
void install_dialogs();
}  // namespace zintar::ui::dialogs
