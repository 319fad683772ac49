// Colours of text output: the 16 colours of the grid attribute, and the expansion of a
// packed colour (red + 32 x green + 1024 x blue, five bits each) to red, green and blue.
#pragma once

#include <cstdint>

namespace zintar::ui::text {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of an attribute nibble, 0..15 (only the low four bits count).
Rgb grid_colour(int index);
inline Rgb foreground_of(uint8_t attribute) { return grid_colour(attribute & 15); }
inline Rgb background_of(uint8_t attribute) { return grid_colour(attribute >> 4); }

// A packed colour as a signed 16-bit number: each five-bit component c becomes 8c + 7, and
// 0 stays 0; parts that come out negative (negative numbers are no colours) count as 0.
Rgb packed_colour(int16_t n);

}  // namespace zintar::ui::text
