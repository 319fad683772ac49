// The number conversions on the hot path have fast paths of their own; these tests hold
// them against the C library's conversions and against the plain six-byte rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/numtext.h"
#include "core/real48.h"

namespace zintar::test {
namespace {

// The six-byte rounding done the slow way: 40 significant bits, half up, exponent limits.
bool reference_real48(double x, double& out) {
  // Negative zero takes this branch too and comes out as plain 0.0; the comparisons below use ==,
  // which treats both zeros as equal.
  if (x == 0.0) {
    out = 0.0;
    return true;
  }
  if (!std::isfinite(x)) return false;
  int e = 0;
  double m = std::frexp(std::fabs(x), &e);
  // The exponent is judged before rounding: 2^-128 has e = -127 and is kept, while anything
  // smaller in magnitude becomes zero and still counts as success.
  if (e + 128 <= 0) {
    out = 0.0;
    return true;
  }
  // m lies in [0.5, 1), so this keeps 40 bits plus one rounding bit. Cutting off the rest is
  // harmless, since half up depends on that one bit alone.
  auto bits41 = static_cast<uint64_t>(std::ldexp(m, 41));
  uint64_t mant = (bits41 >> 1) + (bits41 & 1);
  // Forty one-bits rounded up need a 41st; halving is exact and the exponent takes the carry.
  if (mant == (uint64_t{1} << 40)) {
    mant >>= 1;
    ++e;
  }
  // This has to follow the carry: 1.7014118346046e38 starts with e = 127, rounds up to 2^127 with
  // e = 128, and is refused because 256 exceeds 255.
  if (e + 128 > 255) return false;
  double r = std::ldexp(static_cast<double>(mant), e - 40);
  out = x < 0 ? -r : r;
  return true;
}

double random_double(std::mt19937_64& rng) {
  // Any bit pattern, so every exponent and every rounding position turns up.
  uint64_t bits = rng();
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

TEST(NumberConversion, SixByteRealMatchesTheReferenceRounding) {
  std::mt19937_64 rng(42);
  const double edges[] = {0.0, -0.0, 1.0, 0.1, 0.3, 1e38, 1.7e38, 1.7014118346046e38, 2.9e-39, 2.93e-39, 3e-39,
                          std::ldexp(1.0, -128), std::ldexp(1.0, -129), std::ldexp(1.0, 127) * (2 - std::ldexp(1.0, -40)),
                          std::ldexp(1.0, 127) * (2 - std::ldexp(1.0, -39)), 5e-324, INFINITY, NAN};
  // ASSERT leaves only this lambda, so the loops go on with the next value after a mismatch.
  auto check = [](double x) {
    double a = 0, b = 0;
    bool ok_a = core::try_real48(x, a), ok_b = reference_real48(x, b);
    ASSERT_EQ(ok_a, ok_b) << x;
    if (ok_a) {
      ASSERT_EQ(a, b) << x;
    }
  };
  for (double x : edges) check(x);
  for (int k = 0; k < 200000; ++k) check(random_double(rng));
  // Values near the range limits, where the exponent checks matter.
  std::uniform_real_distribution<double> frac(1.0, 2.0);
  for (int k = 0; k < 20000; ++k) {
    // The scaled exponents straddle the upper limit: 126 fits, 127 and 128 are refused.
    check(std::ldexp(frac(rng), 126 + k % 3));
    // At the lower limit -129 gives zero, while -128 and -127 are kept.
    check(-std::ldexp(frac(rng), -129 + k % 3));
  }
}

// The reference: the exact expansion that printf writes with many more places, rounded by
// hand at the wanted place, halves away from zero.
std::string fixed_reference(double v, int d) {
  static char buf[4096];
  // No double needs more than 1074 decimals, so with at least 1100 printf has nothing left to
  // round.
  std::snprintf(buf, sizeof buf, "%.*f", d + 1100, std::fabs(v));
  std::string s = buf;
  size_t point = s.find('.');
  bool up = s[point + 1 + d] >= '5';
  s.resize(d == 0 ? point : point + 1 + d);
  // The carry runs leftwards over nines and the point until a digit can take it.
  for (size_t i = s.size(); up && i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] == '9') s[i] = '0';
    else { ++s[i]; up = false; }
  }
  // A carry past the first digit needs a new one: 9.5 with d = 0 goes from "9" to "0" to "10".
  if (up) s.insert(s.begin(), '1');
  // signbit also catches negative zero, so -1e-7 with six decimals is expected as "-0.000000".
  if (std::signbit(v)) s.insert(s.begin(), '-');
  return s;
}

TEST(NumberConversion, FixedNotationRoundsHalvesAwayFromZero) {
  struct Case {
    double v;
    int d;
    const char* text;
  } cases[] = {{2.5, 0, "3"},    {3.5, 0, "4"},      {-2.5, 0, "-3"},        {0.125, 2, "0.13"},
               {2.675, 2, "2.67"},  // the double lies below 2.675
               {0.5, 0, "1"},    {1e-7, 6, "0.000000"}, {0.375, 2, "0.38"}, {123456.5, 0, "123457"},
               {0.0009765625, 10, "0.0009765625"}, {0.00048828125, 10, "0.0004882813"}};
  for (const auto& c : cases) EXPECT_EQ(core::float_to_text(c.v, 0, c.d).str(), c.text) << c.v << " " << c.d;
}

TEST(NumberConversion, FixedNotationMatchesTheExactExpansion) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mag(-14, 14);
  std::uniform_int_distribution<int> dec(0, 12);
  auto check = [&](double v, int d) { ASSERT_EQ(core::float_to_text(v, 0, d).str(), fixed_reference(v, d)) << v << " " << d; };
  const double edges[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 1e-7, -1e-7, 5e-7, 0.0000005, 123456.5,
                          8.99e12, 9.1e12, 1e18, 71428500000.0, 5e-324, -4.9e-324};
  for (double v : edges)
    for (int d = 0; d <= 12; ++d) check(v, d);
  for (int k = 0; k < 200000; ++k) {
    double v = std::pow(10.0, mag(rng)) * (rng() & 1 ? -1 : 1);
    check(v, dec(rng));
  }
  // Exact ties of the last decimal: n / 2^k.
  for (int k = 0; k < 20000; ++k) {
    // 1/1024 is 0.0009765625, so nine decimals hit a tie and give 0.000976563.
    double v = static_cast<double>(rng() % 2000001) / 1024.0;
    check(v, dec(rng));
  }
}

TEST(NumberConversion, DecimalLiteralsMatchStrtod) {
  std::mt19937_64 rng(11);
  char buf[64];
  auto check = [](const std::string& s) {
    double fast = -1;
    bool ok = core::text_to_float(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()), fast);
    ASSERT_TRUE(ok) << s;
    ASSERT_EQ(fast, std::strtod(s.c_str(), nullptr)) << s;
  };
  for (const char* s : {"0", "-0", "1.", "0.1", "0.3", "123456789012345", "1234567890123456", "0.000000000000001",
                        "9007199254740993", "3.14159265358979", "-2.7", "+4.5", "1E5", "2.5e-3"})
    check(s);
  for (int k = 0; k < 100000; ++k) {
    // Below 10^15 the digits fit a double's 53 bits exactly, leaving the decimal point as the only
    // source of rounding.
    uint64_t digits = rng() % 1000000000000000ULL;
    int point = static_cast<int>(rng() % 17);
    std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(digits));
    std::string s = buf;
    // With 12345, point 2 gives "123.45" and point 0 gives "12345."; a point not below the length
    // leaves a whole number.
    if (point < static_cast<int>(s.size())) s.insert(s.size() - point, ".");
    if (s[0] == '.') s = "0" + s;
    if (rng() & 1) s = "-" + s;
    check(s);
  }
}

TEST(NumberConversion, LongText) {
  EXPECT_EQ(core::long_to_text(0, 0).str(), "0");
  EXPECT_EQ(core::long_to_text(-2147483647 - 1, 0).str(), "-2147483648");
  EXPECT_EQ(core::long_to_text(2147483647, 0).str(), "2147483647");
  EXPECT_EQ(core::long_to_text(-42, 6).str(), "   -42");
  EXPECT_EQ(core::long_to_text(123456, 3).str(), "123456");
}

}  // namespace
}  // namespace zintar::test
