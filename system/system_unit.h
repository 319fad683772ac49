// The parts of the system-services unit, each registering its commands, functions and
// system variables; install.cpp calls them.
#pragma once

namespace zintar::system {

void register_command_line_functions();  // command-line parameters, environment variables
void register_sound_commands();          // tone, driver note, tune, sound file
void reset_sound_commands();
void register_program_start();           // start program (and end), run program
void register_leave_windows();
void register_ini_write();
void register_port_io();                 // port output commands and input functions
void register_libraries();               // load library, module usage
void reset_libraries();
void register_multimedia();              // multimedia command, its error variable
void reset_multimedia();
void register_versions();                // DOS and Windows versions
void register_comm_functions();          // serial ports

}  // namespace zintar::system
