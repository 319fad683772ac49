#include "core/real48.h"

#include <cmath>
#include <cstring>

#include "core/errors.h"

namespace zintar::core {

// Works on the bits of the double: 52 fraction bits become 39 by adding half a unit of the
// 39th bit and clearing the 13 bits below it; a carry out of the fraction runs into the
// exponent field by itself. The six-byte exponent is the double's biased exponent - 894
// (2^e has the double exponent e + 1023 and the six-byte exponent e + 129).
bool try_real48(double x, double& out) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t sign = bits & (uint64_t{1} << 63);
  uint64_t mag = bits & ~(uint64_t{1} << 63);
  const int biased = static_cast<int>(mag >> 52);
  if (biased == 2047) return false;  // infinite or not a number
  if (biased - 894 <= 0) {           // zero, subnormal, or below 2^-128
    out = 0.0;
    return true;
  }
  mag += uint64_t{1} << 12;
  mag &= ~((uint64_t{1} << 13) - 1);
  if (static_cast<int>(mag >> 52) - 894 > 255) return false;
  bits = sign | mag;
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

double to_real48(double x) {
  double r;
  if (!try_real48(x, r)) internal_fault(205);
  return r;
}

int32_t long_trunc(double x) {
  double r = to_real48(x);
  if (std::fabs(r) > 2147483647.0) return 0;
  return static_cast<int32_t>(std::trunc(r));
}

}  // namespace zintar::core
