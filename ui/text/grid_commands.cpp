// The grid's cursor, colours and font: LOCATE row,column; COLOR fg,bg (indexes of the 16
// grid colours); FONT n (0 ANSI fixed, 1 OEM fixed, 2 and 3 system fixed).
#include "core/args.h"
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/text/grid.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_device.h"
#include "ui/text/text_state.h"

namespace zintar::ui::text {
namespace {

void cmd_locate() {
  int row = core::read_int(',');
  int column = core::read_int(' ');
  goto_cell(column, row);
}

void cmd_color() {
  Grid& g = grid();
  int fg = core::read_int(',');
  if (refused_during_print_job("COLOR")) return;
  g.attribute = static_cast<uint8_t>((g.attribute & 0xF0) | (fg & 15));
  int bg = core::read_int(' ');
  g.attribute = static_cast<uint8_t>(((bg & 15) << 4) | (g.attribute & 15));
  device().set_grid_colours(g.attribute);
}

void cmd_font() {
  int n = core::read_int(' ');
  if (refused_during_print_job("FONT")) return;
  if (n < kGridFonts) grid().grid_font = static_cast<uint8_t>(n & 3);
}

}  // namespace

void register_grid_commands() {
  core::register_command(cmd::LOCATE, cmd_locate);
  core::register_command(cmd::COLOR, cmd_color);
  core::register_command(cmd::FONT, cmd_font);
}

}  // namespace zintar::ui::text
