// System variables that read the interpreter core's own state: the error state, the
// command line and the last command code.
#include "core/api.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/families.h"
#include "functions/sysvars.h"

namespace zintar::functions {
namespace {

// The kind of the last reported error (2 error, 1 warning), reset by reading.
void errkind() {
  core::registers().i = core::error_registers().last_kind;
  core::error_registers().last_kind = 0;
  core::registers().kind = core::kString;
}

void errno_() { core::registers().l = core::error_registers().last_number; }

void argcount() {
  // Parameter 0 is the runtime itself.
  core::registers().i = static_cast<int16_t>(core::program_params().empty() ? 0 : core::program_params().size() - 1);
}

// The last command code: a menu item number, or minus a control identifier.
void command() { core::registers().i = core::last_command_code(); }

}  // namespace

void register_error_sysvars() {
  register_sysvar(sv::COMMAND, command);
  register_sysvar(sv::ERRKIND, errkind);
  register_sysvar(sv::ERRNO, errno_);
  register_sysvar(sv::ARGCOUNT, argcount);
}

}  // namespace zintar::functions
