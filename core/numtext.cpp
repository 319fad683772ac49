#include "core/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"

namespace zintar::core {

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
Text pad_left(const char* s, int width) {
  Text t;
  int len = static_cast<int>(std::strlen(s));
  for (int k = len; k < width && t.size() < Text::kMax; ++k) t.push_back(' ');
  t.append(s);
  return t;
}
}  // namespace

Text long_to_text(int32_t v, int width) {
  // Digits from the right; this runs for every numeric argument that is read, so it avoids
  // the formatted-output machinery.
  char buf[16];
  char* end = buf + sizeof buf;
  char* p = end;
  *--p = 0;
  uint32_t u = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) *--p = '-';
  return pad_left(p, width);
}

Text float_to_text(double v, int width, int decimals) {
  char buf[400];
  if (!std::isfinite(v)) {
    // No six-byte real is infinite or not a number; a double that is shows as a word.
    std::snprintf(buf, sizeof buf, "%s", std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF"));
  } else if (decimals >= 0) {
    if (decimals > 200) decimals = 200;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  } else {
    // Scientific: an optional "-", one digit, the point, ten digits (eleven significant
    // digits, what the six-byte real holds) and the exponent with its sign and at least two
    // digits: -1.2345678900E+03. Zero is 0.0000000000E+00.
    std::snprintf(buf, sizeof buf, "%.10E", v == 0 ? 0.0 : v);
  }
  return pad_left(buf, width);
}

Text long_as_text(int32_t v) { return long_to_text(v, g_core.format.width); }
Text float_as_text(double v) { return float_to_text(v, g_core.format.width, g_core.format.decimals); }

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
