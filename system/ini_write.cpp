// Writing an INI entry: file, section and key up to ",", "," and "=", the value up to the
// end of the line, all taken as text.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/dos/profile.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

void cmd_write_ini() {
  Text file = core::read_string(',', core::kWantFileName);
  Text section = core::read_string(',', core::kAny);
  Text key = core::read_string('=', core::kAny);
  Text value = core::read_string(' ', core::kAny);
  if (platform::dos::write_profile_string(file.view(), section.view(), key.view(), value.view()) != platform::dos::kOk)
    core::warning(303, file);
}

}  // namespace

void register_ini_write() { core::register_command(cmd::WRITEINI, cmd_write_ini); }

}  // namespace zintar::system
