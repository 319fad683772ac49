#include "functions/families.h"

namespace zintar::functions {

void register_families() {
  register_error_sysvars();
}

}  // namespace zintar::functions
