// Start-up of the functions subsystem: the dispatcher, the function families and the
// system variables.
#include "core/services.h"
#include "core/subsystems.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/state.h"
#include "functions/sysvars.h"
#include "functions/profile.h"
#include "platform/dos/profile.h"

namespace zintar {

void install_functions() {
  functions::reset_function_table();
  functions::reset_sysvar_table();
  core::g_services.call_function = &functions::call_function;
  core::g_services.read_sysvar = &functions::read_sysvar;
  core::add_run_start_hook(&functions::reset_functions_state);
  functions::register_families();
  // The regional date format comes from WIN.INI on the mapped C: drive.
  functions::set_profile_reader(&platform::dos::read_win_ini);
}

}  // namespace zintar
