// The six-byte real: sign, 39-bit fraction with an implicit leading 1, 8-bit exponent biased
// by 129 (0 = zero). Arithmetic operands and float-to-long conversions pass through it, which
// fixes their precision (about 12 decimal digits) and their range (2^-128 to below 2^127).
#pragma once

#include <cstdint>

namespace zintar::core {

// Converts a double to the nearest six-byte real (round half up on the magnitude at the
// 40th fraction bit) and back. Values whose exponent would be 0 or less become 0; a value
// too large for the format (or not a number) ends the program with internal fault 205.
double to_real48(double x);

// Like to_real48, but reports instead of faulting: false when the value does not fit.
bool try_real48(double x, double& out);

// Long truncation: through the six-byte real, then toward zero; magnitudes above
// 2147483647 give 0.
int32_t long_trunc(double x);

}  // namespace zintar::core
