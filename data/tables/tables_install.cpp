// Start-up of the table unit.
#include "data/units.h"

namespace zintar::data {

void install_tables() {}

}  // namespace zintar::data
