// The six-byte real: sign, 39-bit fraction with an implicit leading 1, 8-bit exponent biased
// by 129 (0 = zero). Arithmetic operands and float-to-long conversions pass through it, which
// fixes their precision (about 12 decimal digits) and their range (2^-128 to below 2^127).
#pragma once

#include <cstdint>
#include <cstring>

namespace zintar::core {

// Converts a double to the nearest six-byte real (round half up on the magnitude at the
// 40th fraction bit) and back. Values whose exponent would be 0 or less become 0; a value
// too large for the format (or not a number) ends the program with internal fault 205.

// Like to_real48, but reports instead of faulting: false when the value does not fit.
// Inline: every arithmetic operand passes through it.
//
// Works on the bits of the double: 52 fraction bits become 39 by adding half a unit of the
// 39th bit and clearing the 13 bits below it; a carry out of the fraction runs into the
// exponent field by itself. The six-byte exponent is the double's biased exponent - 894
// (2^e has the double exponent e + 1023 and the six-byte exponent e + 129).
inline bool try_real48(double x, double& out) {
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

// Internal fault 205: a value too large for the six-byte real.
[[noreturn]] void real48_overflow();

inline double to_real48(double x) {
  double r;
  if (!try_real48(x, r)) real48_overflow();
  return r;
}

// Long truncation: through the six-byte real, then toward zero; magnitudes above
// 2147483647 give 0. Inline: every float variable read sets LongResult through it. Within
// that range the conversion to int32_t truncates toward zero by itself.
inline int32_t long_trunc(double x) {
  double r = to_real48(x);
  if (r > 2147483647.0 || r < -2147483647.0) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace zintar::core
