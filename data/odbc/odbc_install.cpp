// Start-up of the ODBC unit.
#include "core/services.h"
#include "data/odbc/odbc_state.h"
#include "data/odbc/odbc_units.h"
#include "data/units.h"

namespace zintar::data {
namespace {

void start_run() { odbc::reset_for_run(); }
// A connection still open when the program ends is closed, so that the server sees the
// client leave, and the driver manager is unloaded.
void release_at_end(bool) { odbc::release_all(); }

}  // namespace

void install_odbc() {
  odbc::register_connection();
  odbc::register_execute();
  odbc::register_settings();
  core::add_run_start_hook(start_run);
  core::add_ending_hook(core::EndPhase::ReleaseDrawing, release_at_end);
}

}  // namespace zintar::data
