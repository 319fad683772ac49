// Character codes of the fonts' character sets as Unicode code points, so that glyphs can be
// looked up in fonts with a Unicode character map.
#pragma once

#include <cstdint>

namespace zintar::platform::font {

// Code page 437: the control codes 1 to 31 and 127 are the PC's symbols (smileys, card suits,
// arrows, house), 128 to 255 accented letters, box drawing, blocks and Greek; 0 is a blank.
char32_t cp437_to_unicode(uint8_t code);

// The symbol font encoding: Greek letters on the Latin letters' codes, mathematical signs and
// the pieces of large brackets above 160. 0 for codes the encoding leaves empty.
char32_t symbol_to_unicode(uint8_t code);

}  // namespace zintar::platform::font
