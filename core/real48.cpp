#include "core/real48.h"

#include <cmath>

#include "core/errors.h"

namespace zintar::core {

bool try_real48(double x, double& out) {
  if (x == 0.0) {
    out = 0.0;
    return true;
  }
  if (!std::isfinite(x)) return false;
  int e = 0;
  double m = std::frexp(std::fabs(x), &e);  // |x| = m * 2^e, m in [0.5, 1)
  // The stored exponent of 1.f * 2^(e-1) is (e - 1) + 129.
  int stored = e + 128;
  if (stored <= 0) {
    out = 0.0;
    return true;
  }
  // 40 significant bits: the implicit 1 and 39 fraction bits. m * 2^41 is exact in a double.
  double scaled = std::ldexp(m, 41);
  auto bits41 = static_cast<uint64_t>(scaled);
  uint64_t mant = bits41 >> 1;
  if (bits41 & 1) ++mant;
  if (mant == (uint64_t{1} << 40)) {
    mant >>= 1;
    ++e;
    ++stored;
  }
  if (stored > 255) return false;
  double r = std::ldexp(static_cast<double>(mant), e - 40);
  out = x < 0 ? -r : r;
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
