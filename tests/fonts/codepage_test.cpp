// The code page tables through which OEM and symbol fonts find their glyphs.
#include <gtest/gtest.h>

#include <set>

#include "platform/font/codepage.h"

namespace zintar::platform::font {
namespace {

TEST(Cp437, KnownCodes) {
  // Codes below 0x20 and 0x7F stand for pictures here, not control characters: 0x01 is a face and
  // 0x7F a house. Code 0 gives a space, and 0xFF the no-break space U+00A0.
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '},    {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x0F, U'\u263C'}, {0x14, U'\u00B6'},
      {0x1F, U'\u25BC'}, {'A', U'A'},     {0x7F, U'\u2302'}, {0x81, U'\u00FC'}, {0x84, U'\u00E4'},
      {0x8E, U'\u00C4'}, {0x94, U'\u00F6'}, {0x99, U'\u00D6'}, {0x9A, U'\u00DC'}, {0xB0, U'\u2591'},
      {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
      {0xD5, U'\u2552'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xFE, U'\u25A0'},
      {0xFF, U'\u00A0'},
  };
  for (auto [code, cp] : cases) EXPECT_EQ(cp437_to_unicode(code), cp) << static_cast<int>(code);
}

TEST(Cp437, EveryCodeFrom1HasItsOwnCharacter) {
  std::set<char32_t> seen;
  // Code 0 is left out because it gives the same space as 0x20 and would count as a duplicate. The
  // counter is an int since a uint8_t wraps from 255 to 0 and would never reach 256.
  for (int code = 1; code < 256; ++code)
    EXPECT_TRUE(seen.insert(cp437_to_unicode(static_cast<uint8_t>(code))).second) << code;
}

TEST(SymbolEncoding, GreekOnLatinLettersAndSigns) {
  // A result of 0 means that the code has no character, as for 0x10, 0x90 and 0xFF.
  const std::pair<uint8_t, char32_t> cases[] = {
      {'a', U'\u03B1'}, {'b', U'\u03B2'}, {'p', U'\u03C0'}, {'W', U'\u03A9'}, {'D', U'\u0394'},
      {'1', U'1'},      {'"', U'\u2200'}, {0xA5, U'\u221E'}, {0xB9, U'\u2260'}, {0xD6, U'\u221A'},
      {0xE5, U'\u2211'}, {0xF2, U'\u222B'}, {0x10, 0},       {0x90, 0},       {0xFF, 0},
  };
  for (auto [code, cp] : cases) EXPECT_EQ(symbol_to_unicode(code), cp) << static_cast<int>(code);
}

}  // namespace
}  // namespace zintar::platform::font
