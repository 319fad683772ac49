// Start-up of the data subsystem: file channels, the table engine, ODBC.
#include "core/subsystems.h"

namespace zintar {

void install_data() {}

}  // namespace zintar
