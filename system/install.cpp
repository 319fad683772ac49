// Start-up of the system-services subsystem: sound, program start, ports, INI writing.
#include "core/subsystems.h"

namespace zintar {

void install_system() {}

}  // namespace zintar
