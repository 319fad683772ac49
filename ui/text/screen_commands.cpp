// CLS [colour]: blanks the grid, fills the whole window and its backing image (white, or
// a packed colour whose brush becomes the fill brush of later shapes) and shows it.
// REPAINT: the window repaints itself from the backing image at the next message pump.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/graphics/packed_color.h"
#include "ui/text/colours.h"
#include "ui/text/grid.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_device.h"

namespace zintar::ui::text {
namespace {


void cmd_cls() {
  if (refused_during_print_job("CLS")) return;
  clear_grid();
  // A rest that compares not greater than one blank means no colour.
  static const Text kBlank(" ");
  if (compare(core::args().text(), kBlank) <= 0) {
    core::args().clear();
    device().clear_window(nullptr);
    return;
  }
  ColorRef colour = graphics::packed_color(core::read_int(' '));
  device().clear_window(&colour);
}

void cmd_repaint() {
  if (refused_during_print_job("REPAINT")) return;
  device().invalidate();
}

}  // namespace

void register_screen_commands() {
  core::register_command(cmd::CLS, cmd_cls);
  core::register_command(cmd::REPAINT, cmd_repaint);
}

}  // namespace zintar::ui::text
