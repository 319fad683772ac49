// Start-up of the file-channel unit: the drive table from the command line and the
// configuration file, the commands, functions and system variables, the area-variable
// text opener, and the hooks that start a run and write out buffered output at its end.
#include <cstdio>

#include "core/errors.h"
#include "core/services.h"
#include "data/files/files_state.h"
#include "data/files/files_unit.h"
#include "data/tables/table_file.h"
#include "data/units.h"
#include "platform/dos/drives.h"
#include "platform/host/session.h"

namespace zintar::data::files {
namespace {

void configure() {
  const platform::Options& o = platform::session().options;
  platform::dos::DriveSetup setup;
  setup.drives = o.drives;
  setup.config_file = o.config_file;
  for (const std::string& problem : platform::dos::configure_drives(setup))
    std::fprintf(stderr, "zintar: %s\n", problem.c_str());
}

void run_start() { reset_files(); }
void ending(bool) { close_all_channels(); }
void on_exit(int, bool) { close_all_channels(); }

}  // namespace
}  // namespace zintar::data::files

namespace zintar::data {

void install_files() {
  using namespace files;
  configure();
  register_channel_commands();
  register_file_commands();
  register_channel_functions();
  register_file_functions();
  register_files_sysvars();
  install_text_opener();
  // Existing tables, memos and indexes open in the program's file mode, sharing bits included.
  tables::set_file_mode_source(&file_mode);
  // The loader runs in file mode 0; the run starts in file mode 2.
  state().file_mode = 0;
  core::add_run_start_hook(run_start);
  core::add_ending_hook(core::EndPhase::ReleaseMemory, ending);
  // A halt that skips the common ending (the window closed) still writes the output out.
  core::add_exit_handler(on_exit);
}

}  // namespace zintar::data
