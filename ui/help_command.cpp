// The help command: a help file and a key. "?" asks for help on using help, "*" for the
// file's index, any other key is looked up as a keyword. The file name is read as a file
// name (no escape replacement) and found through the drive table; the platform's help
// service records the request and hands it to the configured viewer.
#include <cstdio>

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "platform/dos/resolve.h"
#include "platform/help/help_viewer.h"
#include "platform/host/session.h"
#include "ui/units.h"

namespace zintar::ui {
namespace {

namespace help = platform::help;

help::Request request_of(const Text& key) {
  if (key.view() == "?") return help::Request::HelpOnHelp;
  if (key.view() == "*") return help::Request::Index;
  return help::Request::Keyword;
}

void cmd_help() {
  Text file = core::read_string(',', core::kWantFileName);
  Text key = core::read_string(' ', core::kWantString);
  help::HelpCall call;
  call.request = request_of(key);
  if (call.request == help::Request::Keyword) call.key = key.str();
  platform::dos::Resolved r = platform::dos::resolve(file.view());
  if (r.error == platform::dos::kOk && !r.device) {
    call.dos_name = r.dos_name();
    call.host_path = r.host;
  } else {
    call.dos_name = file.str();  // a name that leads nowhere is recorded as written
  }
  help::show_help(call);
}

}  // namespace

void install_help_command() {
  help::HelpSettings& s = help::help_settings();
  for (const std::string& problem : help::read_help_settings(platform::session().options.config_file, &s))
    std::fprintf(stderr, "zintar: %s\n", problem.c_str());
  core::register_command(cmd::HELP, cmd_help);
}

}  // namespace zintar::ui
