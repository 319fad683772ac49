#include "core/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/state.h"

namespace zintar::core {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A checked decimal number without exponent and with at most 15 digits is an integer below
// 2^53 divided by an exact power of ten: one division gives the correctly rounded double,
// the same value strtod gives. False for anything else (strtod then reads it).
bool fast_decimal(const uint8_t* p, int n, double& out) {
  int i = 0;
  bool neg = false;
  if (i < n && (p[i] == '+' || p[i] == '-')) neg = p[i++] == '-';
  uint64_t v = 0;
  int digits = 0, fraction = -1;
  for (; i < n; ++i) {
    uint8_t c = p[i];
    if (c == '.') {
      fraction = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (fraction >= 0) ++fraction;
    if (++digits > 15) return false;
  }
  double d = static_cast<double>(v);
  if (fraction > 0) d /= kPow10[fraction];
  out = neg ? -d : d;
  return true;
}

}  // namespace

int32_t text_to_long(const uint8_t* p, int n, bool* ok) {
  int i = 0;
  if (ok) *ok = false;
  while (i < n && p[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (p[i] == '+' || p[i] == '-')) neg = p[i++] == '-';
  int64_t v = 0;
  int digits = 0;
  if (i < n && p[i] == '$') {
    ++i;
    for (; i < n; ++i, ++digits) {
      uint8_t c = p[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else break;
      v = v * 16 + d;
      if (v > 2147483648LL) return 0;
    }
  } else {
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i, ++digits) {
      v = v * 10 + (p[i] - '0');
      if (v > 2147483648LL) return 0;
    }
  }
  if (digits == 0 || i != n) return 0;
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return 0;
  if (ok) *ok = true;
  return static_cast<int32_t>(v);
}

bool text_to_float(const uint8_t* p, int n, double& out) {
  out = 0.0;
  int i = 0;
  while (i < n && p[i] == ' ') ++i;
  int start = i;
  if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
  int digits = 0;
  while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++digits;
  if (digits == 0) return false;
  if (i < n && p[i] == '.') {
    ++i;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
  }
  if (i < n && (p[i] == 'E' || p[i] == 'e')) {
    ++i;
    if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
    int exp_digits = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != n) return false;
  if (fast_decimal(p + start, n - start, out)) return true;
  char buf[256];
  int len = n - start;
  std::memcpy(buf, p + start, len);
  buf[len] = 0;
  double v = std::strtod(buf, nullptr);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

namespace {

void pad_left(Text& t, const char* s, int len, int width) {
  t.clear();
  for (int k = len; k < width && t.size() < Text::kMax; ++k) t.push_back(' ');
  t.append(std::string_view(s, static_cast<size_t>(len)));
}

// Decimal digits of v, written backwards from `end`; returns the first digit's position.
char* digits_before(char* end, uint64_t v) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return end;
}

constexpr uint64_t kPow10Int[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Fixed notation with 0..9 decimals for magnitudes that keep the scaled value below 2^63:
// the double is mant * 2^exp exactly, so mant * 10^decimals * 2^exp is rounded to the
// nearest integer on its exact value, halves away from zero (2.5 gives 3, 0.125 with two
// decimals 0.13), as numbers have always been written. False for other values.
bool fixed_fast(double v, int decimals, char* out, int& len) {
  if (decimals > 9 || !(std::fabs(v) * kPow10[decimals] < 9.0e18)) return false;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mant = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) mant |= uint64_t{1} << 52;
  int shift = 1075 - (biased == 0 ? 1 : biased);  // |v| = mant / 2^shift
  unsigned __int128 scaled = static_cast<unsigned __int128>(mant) * kPow10Int[decimals];
  uint64_t q;
  if (shift <= 0) {
    q = static_cast<uint64_t>(scaled << -shift);
  } else if (shift >= 120) {
    q = 0;  // far below one unit of the last decimal
  } else {
    unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
    unsigned __int128 rem = scaled & (one - 1);
    unsigned __int128 half = one >> 1;
    q = static_cast<uint64_t>(scaled >> shift);
    if (rem >= half) ++q;
  }
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t ip = q / kPow10Int[decimals], fp = q % kPow10Int[decimals];
  if (decimals > 0) {
    for (int k = 0; k < decimals; ++k) {
      *--p = static_cast<char>('0' + fp % 10);
      fp /= 10;
    }
    *--p = '.';
  }
  p = digits_before(p, ip);
  // printf keeps the sign of a negative value that rounds to zero.
  if (std::signbit(v)) *--p = '-';
  len = static_cast<int>(end - p);
  std::memcpy(out, p, static_cast<size_t>(len));
  return true;
}

// Fixed notation for the values the fast path does not take: the exact decimal expansion
// of the double (it ends within 1074 places), rounded at `decimals` with halves away from
// zero. Writes at most `cap` - 1 characters; returns how many it would write.
int fixed_exact(double v, int decimals, char* out, size_t cap) {
  static thread_local std::string digits;
  digits.resize(3000);
  int n = std::snprintf(digits.data(), digits.size(), "%.*f", decimals + 1100, std::fabs(v));
  digits.resize(static_cast<size_t>(n));
  size_t point = digits.find('.');
  bool up = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';
  digits.resize(decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals));
  for (size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      up = false;
    }
  }
  if (up) digits.insert(digits.begin(), '1');
  if (std::signbit(v)) digits.insert(digits.begin(), '-');
  size_t len = std::min(digits.size(), cap - 1);
  std::memcpy(out, digits.data(), len);
  return static_cast<int>(digits.size());
}

}  // namespace

void long_to_text(Text& out, int32_t v, int width) {
  char buf[16];
  char* end = buf + sizeof buf;
  uint64_t mag = v < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
  char* p = digits_before(end, mag);
  if (v < 0) *--p = '-';
  pad_left(out, p, static_cast<int>(end - p), width);
}

void float_to_text(Text& out, double v, int width, int decimals) {
  char buf[400];
  int len = 0;
  if (!std::isfinite(v)) {
    // No six-byte real is infinite or not a number; a double that is shows as a word.
    len = std::snprintf(buf, sizeof buf, "%s", std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF"));
  } else if (decimals >= 0) {
    // A double has at most 1074 binary places, so more decimals only add zeros; the text
    // is cut at 255 characters below whatever the count.
    if (decimals > 1074) decimals = 1074;
    if (!fixed_fast(v, decimals, buf, len)) len = fixed_exact(v, decimals, buf, sizeof buf);
  } else {
    // Scientific: an optional "-", one digit, the point, ten digits (eleven significant
    // digits, what the six-byte real holds) and the exponent with its sign and at least two
    // digits: -1.2345678900E+03. Zero is 0.0000000000E+00.
    len = std::snprintf(buf, sizeof buf, "%.10E", v == 0 ? 0.0 : v);
  }
  if (len > static_cast<int>(sizeof buf) - 1) len = static_cast<int>(sizeof buf) - 1;
  pad_left(out, buf, len, width);
}

Text long_to_text(int32_t v, int width) {
  Text t;
  long_to_text(t, v, width);
  return t;
}

Text float_to_text(double v, int width, int decimals) {
  Text t;
  float_to_text(t, v, width, decimals);
  return t;
}

Text long_as_text(int32_t v) { return long_to_text(v, g_core.format.width); }
Text float_as_text(double v) { return float_to_text(v, g_core.format.width, g_core.format.decimals); }
void long_as_text(Text& out, int32_t v) { long_to_text(out, v, g_core.format.width); }
void float_as_text(Text& out, double v) { float_to_text(out, v, g_core.format.width, g_core.format.decimals); }

int separator_search(uint8_t s, const uint8_t* p, int n) {
  int depth = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (depth == 0 && c == s) return i + 1;
    if (c == '"') {
      ++i;
      while (i < n && p[i] != '"') ++i;
      if (i >= n) return 0;  // an unpaired quote makes the rest count as quoted
      continue;
    }
    if (c == '(') ++depth;
    else if (c == ')') --depth;
  }
  return 0;
}

}  // namespace zintar::core
