// Start-up of the table unit.
#include "core/errors.h"
#include "core/services.h"
#include "data/tables/table_units.h"
#include "data/tables/tables_state.h"
#include "data/files/channels.h"
#include "data/tables/table_file.h"
#include "data/units.h"

namespace zintar::data {
namespace {

// Tables still open when the program ends are closed, so that their headers (record count,
// date) reach the files whichever way the run ends.
void close_tables_at_end(bool) { tables::close_all_tables(); }
void close_tables_at_exit(int, bool) { tables::close_all_tables(); }

void start_run() {
  tables::close_all_tables();
  tables::db_clear();
}

}  // namespace

void install_tables() {
  tables::register_table_commands();
  tables::register_slot_functions();
  tables::register_record_functions();
  tables::register_table_sysvars();
  core::add_run_start_hook(start_run);
  core::add_ending_hook(core::EndPhase::ReleaseMemory, close_tables_at_end);
  core::add_exit_handler(close_tables_at_exit);
  // Existing table, memo and index files open in the program's file mode.
  tables::set_file_mode_source(&data::files::file_mode);
}

}  // namespace zintar::data
