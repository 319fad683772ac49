// The 16 colours of the grid attribute: the low nibble is the text colour, the high nibble
// the background.
#pragma once

#include <cstdint>

#include "platform/gdi/color.h"

namespace zintar::ui::text {

using platform::gdi::ColorRef;

// The colour of an attribute nibble, 0..15 (only the low four bits count).
ColorRef grid_colour(int index);
inline ColorRef foreground_of(uint8_t attribute) { return grid_colour(attribute & 15); }
inline ColorRef background_of(uint8_t attribute) { return grid_colour(attribute >> 4); }

}  // namespace zintar::ui::text
