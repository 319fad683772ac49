// Start-up of the file-channel unit.
#include "data/units.h"

namespace zintar::data {

void install_files() {}

}  // namespace zintar::data
