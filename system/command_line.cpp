// The command line and the environment: a command-line parameter, an environment variable.
#include <cstdlib>
#include <string>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "system/system_unit.h"
#include "functions/dispatch.h"
#include "platform/host/cp1252.h"

extern char** environ;

namespace zintar::system {
namespace {

// Parameter n of the command line; 0 is the runtime's own path.
void fn_parameter() {
  int16_t n = core::read_int(')');
  core::registers().kind = core::kString;
  core::registers().s.clear();
  const auto& params = core::program_params();
  if (n < 0 || static_cast<size_t>(n) >= params.size()) {
    core::runtime_error(208);
    return;
  }
  core::registers().s = params[static_cast<size_t>(n)];
}

// The value of an environment variable, its name compared without regard to the case of
// a-z; the empty text when there is none.
void fn_environment() {
  Text name = core::read_string(')', core::kWantString);
  core::registers().kind = core::kString;
  core::registers().s.clear();
  std::string want = platform::cp1252_to_utf8(name.view());
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos || eq != want.size()) continue;
    bool same = true;
    for (size_t k = 0; k < eq && same; ++k) {
      auto a = static_cast<unsigned char>(entry[k]), b = static_cast<unsigned char>(want[k]);
      if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
      if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
      same = a == b;
    }
    if (!same) continue;
    std::string value;
    platform::utf8_to_cp1252(entry.substr(eq + 1), value);
    core::registers().s.assign(value);
    return;
  }
}

}  // namespace

void register_command_line_functions() {
  functions::register_function(fn::ARG_S, fn_parameter);
  functions::register_function(fn::ENV_S, fn_environment);
}

}  // namespace zintar::system
