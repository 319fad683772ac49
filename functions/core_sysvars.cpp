// System variables that read the interpreter core's own state: the error state, the
// command line and the last command code.
#include "core/state.h"
#include "core/tokens.h"
#include "functions/families.h"
#include "functions/sysvars.h"

namespace zintar::functions {
namespace {

using core::g_core;

// The kind of the last reported error (2 error, 1 warning), reset by reading.
void errkind() {
  g_core.reg.i = g_core.errors.last_kind;
  g_core.errors.last_kind = 0;
  g_core.reg.kind = core::kString;
}

void errno_() { g_core.reg.l = g_core.errors.last_number; }

void argcount() {
  // Parameter 0 is the runtime itself.
  g_core.reg.i = static_cast<int16_t>(g_core.params.empty() ? 0 : g_core.params.size() - 1);
}

// The last command code: a menu item number, or minus a control identifier.
void command() { g_core.reg.i = g_core.last_command_code; }

}  // namespace

void register_error_sysvars() {
  register_sysvar(sv::COMMAND, command);
  register_sysvar(sv::ERRKIND, errkind);
  register_sysvar(sv::ERRNO, errno_);
  register_sysvar(sv::ARGCOUNT, argcount);
}

}  // namespace zintar::functions
