// Conditional choice: condition, a, b. Both a and b are always evaluated; a non-zero
// condition (IntResult) gives a's registers back (its float passed through the six-byte
// real), a zero one leaves b's. The value kind is string, so a caller that wants a number
// gets the reader's type error.
#include "core/real48.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_iif() {
  int16_t cond = read_number(',').i;
  core::Registers& R = result();
  if (cond == 0) {
    core::read_param(',', core::kAny);
    core::read_param(')', core::kAny);
  } else {
    core::read_param(',', core::kAny);
    int32_t l = R.l;
    double f = core::to_real48(R.f);
    Text s = R.s;
    core::read_param(')', core::kAny);
    R.l = l;
    R.i = static_cast<int16_t>(l);
    R.f = f;
    R.s = s;
  }
  R.kind = core::kString;
}

}  // namespace

void register_choice() { register_function(fn::IIF_S, fn_iif); }

}  // namespace zintar::functions
