// Start-up of the graphics unit: its commands, and the release of the program's pen and
// brush in the common ending.
#include "core/dispatch.h"
#include "core/services.h"
#include "core/tokens.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/graphics/graphics_state.h"
#include "ui/units.h"

namespace zintar::ui::graphics {

namespace {

// Overwrites the record without deleting anything, so the pen and brush of an earlier run must
// have gone through release first; otherwise their handles would be lost.
void reset_for_run() { graphics_state() = GraphicsState{}; }
// The ending hook's argument is ignored: the objects are released the same way whatever its value.
void release(bool) { release_drawing_objects(); }

}  // namespace

void install_graphics() {
  core::register_command(cmd::BRUSH, cmd_brush);
  core::register_command(cmd::PEN, cmd_pen);
  core::register_command(cmd::PSET, cmd_pixel);
  core::register_command(cmd::FILL, cmd_flood_fill);
  core::register_command(cmd::LINE, cmd_line);
  core::register_command(cmd::LINETO, cmd_line_to);
  core::register_command(cmd::MOVETO, cmd_move_to);
  core::register_command(cmd::RECT, cmd_rectangle);
  core::register_command(cmd::ROUNDRECT, cmd_round_rect);
  core::register_command(cmd::PIE, cmd_pie);
  core::register_command(cmd::ARC, cmd_arc);
  core::register_command(cmd::CHORD, cmd_chord);
  core::register_command(cmd::ELLIPSE, cmd_ellipse);
  core::register_command(cmd::DRAWICON, cmd_draw_icon);
  core::register_command(cmd::MODICON, cmd_module_icon);
  core::register_command(cmd::FILEICON, cmd_file_icon);
  core::register_command(cmd::SYSICON, cmd_system_icon);
  core::register_command(cmd::WINICON, cmd_window_icon);
  // Supplies the pictures that cmd_system_icon looks up for its numbers 0 to 4.
  install_system_icons();
  // The two hooks belong together: the ending deletes the drawing objects, and the next start
  // resets what remains, including the brush style, colour and hatch.
  core::add_run_start_hook(&reset_for_run);
  core::add_ending_hook(core::EndPhase::ReleaseDrawing, &release);
}

}  // namespace zintar::ui::graphics
