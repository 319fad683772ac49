// The output format settings: DECIMALS n (digits after the point; negative: scientific
// notation), STRWIDTH n (field width of strings written by PRINT), NUMWIDTH n (field width
// of numbers wherever they become text).
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/text/text_commands.h"

namespace zintar::ui::text {
namespace {


void cmd_decimals() {
  core::number_format().decimals = core::read_int(' ');
}

void cmd_string_width() {
  core::number_format().string_width = core::read_int(' ');
}

void cmd_number_width() {
  core::number_format().width = core::read_int(' ');
}

}  // namespace

void register_format_commands() {
  core::register_command(cmd::DECIMALS, cmd_decimals);
  core::register_command(cmd::STRWIDTH, cmd_string_width);
  core::register_command(cmd::NUMWIDTH, cmd_number_width);
}

}  // namespace zintar::ui::text
