// Starting programs: the start commands (146, and 147 which then ends this program) and the
// run-program function with its show mode. The host knows no show modes; the mode is
// recorded with the start.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "platform/host/session.h"
#include "platform/process/start.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

constexpr int kShowNormal = 1;

int start(const Text& command_line, int show) {
  int result = platform::process::start_program(command_line.view());
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("run").str("command", command_line.view()).num("show", show).num("result", result));
  return result;
}

void cmd_start() {
  start(core::read_string(' ', core::kWantFileName), kShowNormal);
}

void cmd_start_and_end() {
  start(core::read_string(' ', core::kWantFileName), kShowNormal);
  core::stop_run();
}

void fn_run_program() {
  Text command_line = core::read_string(',', core::kWantFileName);
  int show = core::read_int(')');
  if (show < 0 || show > 9) show = 0;
  core::set_long_result(start(command_line, show), core::kInt);
}

}  // namespace

void register_program_start() {
  core::register_command(cmd::RUN, cmd_start);
  core::register_command(cmd::CHAIN, cmd_start_and_end);
  functions::register_function(fn::EXEC, fn_run_program);
}

}  // namespace zintar::system
