/*
 * Converts text between Windows-1252 and UTF-8, with a Unicode code point as the step between
 * them. One table serves both directions for the 32 bytes where the code page departs from
 * Latin-1. Encoding to UTF-8 replaces nothing, while the way back reports when it could not be
 * exact.
 */
#include "platform/host/cp1252.h"

namespace zintar::platform {
namespace {

// Code points of 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t cp1252_to_unicode(uint8_t b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
  return b;
}

std::optional<uint8_t> unicode_to_cp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
  // Searches the same table backwards. The code points 0x80 to 0x9F fall through to here, and just
  // the five that the table maps to themselves are found.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // The top 4 bits go in the first byte and 6 in each of the others: 0x20AC gives E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string cp1252_to_utf8(std::string_view bytes) {
  std::string out;
  // A lower bound only, as bytes from 0x80 up take two or three bytes in UTF-8.
  out.reserve(bytes.size());
  for (char c : bytes) append_utf8(out, cp1252_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

std::optional<char32_t> decode_utf8(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  // The caller must make sure that i is inside s; this read is not checked.
  uint8_t c = b(i);
  int extra;
  char32_t cp;
  if (c < 0x80) { ++i; return c; }
  if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
  else return std::nullopt;
  // The last byte of the sequence sits at i + extra and must still be inside s.
  if (i + extra >= s.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Reject overlong forms and surrogates.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the number of extra bytes. C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach, so it is refused.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// Appends to out without clearing it first.
bool utf8_to_cp1252(std::string_view utf8, std::string& out) {
  bool exact = true;
  size_t i = 0;
  while (i < utf8.size()) {
    auto cp = decode_utf8(utf8, i);
    if (!cp) {
      // decode_utf8 left i where it was, so the step of one byte here is what keeps the loop
      // moving.
      out.push_back(utf8[i++]);
      exact = false;
      continue;
    }
    auto b = unicode_to_cp1252(*cp);
    if (b) {
      out.push_back(static_cast<char>(*b));
    } else {
      out.push_back('?');
      exact = false;
    }
  }
  return exact;
}

}  // namespace zintar::platform
