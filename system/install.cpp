// Start-up of the system-services subsystem: the host settings of the configuration file,
// the sound, program-start, port, serial, INI and multimedia commands and functions, and
// the hooks that reset them for a run and release them at its end.
#include <cstdio>

#include "core/errors.h"
#include "core/services.h"
#include "core/subsystems.h"
#include "platform/dos/host_settings.h"
#include "platform/host/session.h"
#include "platform/ports/io_ports.h"
#include "platform/process/start.h"
#include "platform/serial/comm.h"
#include "platform/sound/sound.h"
#include "system/system_unit.h"
#include "system/tune.h"

namespace zintar {
namespace {

void configure() {
  platform::dos::HostSettings& hs = platform::dos::host_settings();
  for (const std::string& problem : platform::dos::read_host_settings(platform::session().options.config_file, &hs))
    std::fprintf(stderr, "zintar: %s\n", problem.c_str());
  platform::serial::set_device_paths(hs.com_ports);
  platform::ports::set_allowed_ranges(hs.io_ranges);
}

void release() {
  system::reset_sound_commands();
  system::reset_multimedia();
  system::reset_libraries();
  platform::serial::close_all_comm();
}

void run_start() {
  release();
  platform::process::reset_started_programs();
}
void ending(bool) { release(); }
void on_exit(int, bool) {
  release();
  platform::sound::shutdown();
}

}  // namespace

void install_system() {
  configure();
  system::reset_tune_state();
  system::register_command_line_functions();
  system::register_sound_commands();
  system::register_program_start();
  system::register_leave_windows();
  system::register_ini_write();
  system::register_port_io();
  system::register_libraries();
  system::register_multimedia();
  system::register_versions();
  system::register_comm_functions();
  core::add_run_start_hook(run_start);
  core::add_ending_hook(core::EndPhase::ReleaseDrawing, ending);
  core::add_exit_handler(on_exit);
}

}  // namespace zintar
