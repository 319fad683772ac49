// Round to places: x scaled by 10 to the power places, rounded to the nearest 32-bit
// integer with ties to the even one, scaled back. Every intermediate value passes through
// the six-byte real, so 10^0 is exactly 1 and 2.5 rounds to 2, 3.5 to 4. A scaled value
// outside the 32-bit range ends the program with the invalid-operation fault.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "core/real48.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

using core::to_real48;

// The six-byte real of an extended value. Rounding it to the nearest double first would
// round twice: a product just below the half of the 40th bit can become exactly that half
// as a double and then round up (and the scaled value 64183.4999999 would round to 64184).
// So the double is the value cut toward zero with its last bit set when anything was cut:
// with 13 bits to spare that bit only says "a little more", never a half.
double real48_of_extended(long double x) {
  double d = static_cast<double>(x);
  if (std::isfinite(d) && static_cast<long double>(d) != x) {
    if (std::fabs(static_cast<long double>(d)) > std::fabs(x)) d = std::nextafter(d, 0.0);
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits |= 1;
    std::memcpy(&d, &bits, sizeof d);
  }
  return to_real48(d);
}

void fn_round() {
  double x = read_number(',').f;
  double places = read_number(')').f;
  long double X = to_real48(x);
  long double F = real48_of_extended(std::exp(places * std::log(10.0L)));
  long double Y = real48_of_extended(X * F);
  // nearbyint rounds in the current mode, which is round-to-nearest-even.
  long double R = std::nearbyint(Y);
  if (!(R >= -2147483648.0L && R <= 2147483647.0L)) core::internal_fault(207);
  long double q = R / F;
  double f = static_cast<double>(q);
  set_result(core::long_trunc(f), f, core::kFloat);
}

}  // namespace

void register_rounding() { register_function(fn::ROUND, fn_round); }

}  // namespace zintar::functions
