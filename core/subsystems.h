// The install function of each subsystem. Start-up calls them in this order; each registers
// its command handlers, sets the core services it provides and adds its run-start, ending
// and exit hooks.
#pragma once

namespace zintar {

void install_functions();  // functions/: the function dispatcher and the system variables
void install_ui();         // ui/: window unit, text output, graphics, dialogs, menus, printing
void install_data();       // data/: file channels, tables and indexes, ODBC
void install_system();     // system/: sound, program start, ports, INI writing

}  // namespace zintar
