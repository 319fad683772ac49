// The graphics commands, one family per file.
#pragma once

namespace zintar::ui::graphics {

void cmd_brush();
void cmd_pen();
void cmd_pixel();
void cmd_flood_fill();
void cmd_line();
// Starts from each target's current position, as cmd_move_to or an earlier line left it.
void cmd_line_to();
void cmd_move_to();
void cmd_rectangle();
void cmd_round_rect();
void cmd_pie();
void cmd_arc();
void cmd_chord();
void cmd_ellipse();
void cmd_draw_icon();
void cmd_module_icon();
void cmd_file_icon();
void cmd_system_icon();
void cmd_window_icon();
// Not a command: install_graphics calls it once while registering the others.
void install_system_icons();

}  // namespace zintar::ui::graphics
