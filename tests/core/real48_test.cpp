// The six-byte real: rounding at the 40th bit, underflow to zero, overflow as fault 205.
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "core/real48.h"

namespace zintar::core {
namespace {

TEST(Real48, KeepsFortyBitsRoundingHalfUp) {
  // 1 + 2^-39 is representable; 1 + 2^-40 lies halfway and rounds up; 1 + 2^-41 rounds down.
  EXPECT_EQ(to_real48(1.0 + std::ldexp(1.0, -39)), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(to_real48(1.0 + std::ldexp(1.0, -40)), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(to_real48(1.0 + std::ldexp(1.0, -41)), 1.0);
  EXPECT_EQ(to_real48(-(1.0 + std::ldexp(1.0, -40))), -(1.0 + std::ldexp(1.0, -39)));
  // 0.1 + 0.2 and 0.3 become the same six-byte real.
  EXPECT_EQ(to_real48(0.1 + 0.2), to_real48(0.3));
}

TEST(Real48, CarryOutOfTheFractionRaisesTheExponent) {
  double just_below_two = 2.0 - std::ldexp(1.0, -45);
  EXPECT_EQ(to_real48(just_below_two), 2.0);
}

TEST(Real48, SmallValuesBecomeZero) {
  EXPECT_EQ(to_real48(std::ldexp(1.0, -128)), std::ldexp(1.0, -128));
  EXPECT_EQ(to_real48(std::ldexp(1.0, -129)), 0.0);
}

TEST(Real48, OverflowIsFault205) {
  double r = 0;
  EXPECT_TRUE(try_real48(std::ldexp(1.0, 126), r));
  EXPECT_FALSE(try_real48(std::ldexp(1.0, 127), r));
  EXPECT_FALSE(try_real48(NAN, r));
  try {
    to_real48(1e39);
    FAIL() << "no fault";
  } catch (const HaltSignal& h) {
    EXPECT_EQ(h.code, 205);
  }
}

TEST(LongTruncation, TowardZeroAndZeroBeyondRange) {
  EXPECT_EQ(long_trunc(3.99), 3);
  EXPECT_EQ(long_trunc(-3.99), -3);
  EXPECT_EQ(long_trunc(2147483647.0), 2147483647);
  EXPECT_EQ(long_trunc(3000000000.5), 0);
  EXPECT_EQ(long_trunc(-2147483648.5), 0);
}

}  // namespace
}  // namespace zintar::core
