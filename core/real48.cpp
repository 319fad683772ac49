#include "core/real48.h"

#include <cmath>
#include <cstring>

#include "core/errors.h"

namespace zintar::core {

void real48_overflow() {
  internal_fault(205);
}

int32_t long_trunc(double x) {
  double r = to_real48(x);
  if (std::fabs(r) > 2147483647.0) return 0;
  return static_cast<int32_t>(std::trunc(r));
}

}  // namespace zintar::core
