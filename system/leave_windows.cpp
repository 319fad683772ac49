// Leaving Windows: the host is asked only when the configuration names a command for it
// ([exitwindows] shutdown or restart); otherwise the request is refused and the program
// goes on. Either way the transcript records it.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "platform/dos/host_settings.h"
#include "platform/host/cp1252.h"
#include "platform/host/session.h"
#include "platform/process/start.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

constexpr int kRestart = 66;

void cmd_leave_windows() {
  int n = core::read_int(' ');
  int code = n != 0 ? kRestart : 0;
  const platform::dos::HostSettings& hs = platform::dos::host_settings();
  const std::string& command = code == kRestart ? hs.restart_command : hs.shutdown_command;
  bool accepted = false;
  if (!command.empty()) {
    std::string cp;
    platform::utf8_to_cp1252(command, cp);
    accepted = platform::process::start_program(cp) >= 32;
  }
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("exitwindows").num("code", code).boolean("accepted", accepted));
  // The host is going down: the program ends as every program does when Windows ends.
  if (accepted) core::stop_run();
}

}  // namespace

void register_leave_windows() { core::register_command(cmd::EXITWINDOWS, cmd_leave_windows); }

}  // namespace zintar::system
