// Start-up of text output: the commands and system variables, the run-start reset and the
// text dump written when the process ends.
#include "core/errors.h"
#include "core/services.h"
#include "ui/text/grid_stream.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_output.h"
#include "ui/text/text_dump.h"
#include "ui/text/text_state.h"
#include "ui/units.h"

namespace zintar::ui::text {
namespace {

void run_start() { text::reset_text_state(); }
void at_exit(int, bool) { text::write_text_dump(); }

// Lines other units write to the window (ODBC results): the text, then a line end.
void write_output_line(const Text& line) {
  text::stream_put(line.view());
  text::stream_line_end();
}

}  // namespace

void install_text_output() {
  text::register_print_command();
  text::register_input_command();
  text::register_box_command();
  text::register_screen_commands();
  text::register_grid_commands();
  text::register_free_text_commands();
  text::register_format_commands();
  text::bind_to_main_window();
  core::g_services.write_output_line = &write_output_line;
  core::add_run_start_hook(run_start);
  core::add_exit_handler(at_exit);
}

}  // namespace zintar::ui::text
