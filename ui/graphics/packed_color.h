// Packed colours: red + 32 x green + 1024 x blue, five bits each, the colour argument of
// every drawing command.
#pragma once

#include <cstdint>

#include "platform/gdi/color.h"

namespace zintar::ui::graphics {

// The colour of a packed colour: each five-bit part c becomes 8 c + 7 (0 stays 0), so 31 is
// 255. Negative numbers are no colours; their parts come out 0 where negative.
platform::gdi::ColorRef packed_color(int16_t n);

// The packed colour of a colour (each part divided by 8), as the pixel-colour function
// reports it.
int16_t pack_color(platform::gdi::ColorRef c);

}  // namespace zintar::ui::graphics
