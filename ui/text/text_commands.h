// The command families of text output, each registering its handlers; text_install.cpp
// calls them.
#pragma once

namespace zintar::ui::text {

void register_print_command();       // PRINT on the window and on file channels
void register_input_command();       // INPUT, and the system variables of the last INPUT
void register_box_command();         // TBOX
void register_screen_commands();     // CLS, REPAINT
void register_grid_commands();       // LOCATE, COLOR, FONT
void register_free_text_commands();  // TEXTCOLOR, SETFONT, CHARSET, TEXTANGLE, TEXTAT
void register_format_commands();     // DECIMALS, STRWIDTH, NUMWIDTH

// RuntimeError 221 with the command's name when a print job is open; true if it was.
bool refused_during_print_job(const char* command);

}  // namespace zintar::ui::text
