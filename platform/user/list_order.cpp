// The order of sorted lists and combo boxes: Windows-1252 text compared without regard to
// case, accented letters sorted with their base letters (an accent decides only between
// otherwise equal texts), the sharp s as "ss".
#include <array>
#include <string>

#include "platform/user/controls.h"

namespace zintar::platform::user {
namespace {

// The base letter (upper case) of every byte; 0 for a byte that is no letter.
struct Fold {
  std::array<char, 256> base{};
  Fold() {
    for (int c = 0; c < 256; ++c) base[static_cast<size_t>(c)] = 0;
    for (int c = 'A'; c <= 'Z'; ++c) base[static_cast<size_t>(c)] = base[static_cast<size_t>(c + 32)] = static_cast<char>(c);
    auto set = [&](const char* bytes, char b) {
      for (const char* p = bytes; *p; ++p) base[static_cast<uint8_t>(*p)] = b;
    };
    set("\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", 'A');
    set("\xC7\xE7", 'C');
    set("\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'E');
    set("\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'I');
    set("\xD1\xF1", 'N');
    set("\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", 'O');
    set("\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'U');
    set("\xDD\xFD\xFF\x9F", 'Y');
    set("\x8A\x9A", 'S');
    set("\x8E\x9E", 'Z');
    set("\xD0\xF0", 'D');
  }
};

const Fold& fold() {
  static const Fold f;
  return f;
}

// The primary key: letters by their base, the sharp s as two, other bytes as they are
// (above the letters' range, so that they keep their byte order among themselves).
std::u16string primary(std::string_view s) {
  std::u16string k;
  k.reserve(s.size());
  for (char ch : s) {
    auto b = static_cast<uint8_t>(ch);
    if (b == 0xDF) {
      k += u"SS";
      continue;
    }
    char base = fold().base[b];
    if (base) k += static_cast<char16_t>(base);
    else if (b < 'A') k += static_cast<char16_t>(b);  // blanks, digits and signs before letters
    else k += static_cast<char16_t>(0x100 + b);
  }
  return k;
}

// The secondary key: case folded, accents kept.
int upper_of(uint8_t b) {
  if (b >= 'a' && b <= 'z') return b - 32;
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return b - 32;
  if (b == 0x9A || b == 0x9C || b == 0x9E) return b - 16;
  if (b == 0xFF) return 0x9F;
  return b;
}

}  // namespace

int compare_list_texts(std::string_view a, std::string_view b) {
  std::u16string ka = primary(a), kb = primary(b);
  if (int c = ka.compare(kb)) return c < 0 ? -1 : 1;
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = upper_of(static_cast<uint8_t>(a[i])), y = upper_of(static_cast<uint8_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace zintar::platform::user
