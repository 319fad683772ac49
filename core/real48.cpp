/*
 * Keeps the fault call out of line, so the inline conversions need no error header.
 */
#include "core/real48.h"

#include "core/errors.h"

namespace zintar::core {

void real48_overflow() {
  internal_fault(205);
}

}  // namespace zintar::core
