// Start-up of the data subsystem: each unit installs itself.
#include "core/subsystems.h"
#include "data/units.h"

namespace zintar {

void install_data() {
  data::install_files();
  data::install_tables();
  data::install_odbc();
}

}  // namespace zintar
