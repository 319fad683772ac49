// Colours. Programs and the drawing calls speak colour references laid out as the window
// system lays them out (0x00BBGGRR); surfaces store pixels as 0x00RRGGBB. The display's
// colour depth decides which colours a pixel can take: every colour in true-colour mode,
// the nearest entry of the system palette in 8-bit mode.
#pragma once

#include <array>
#include <cstdint>

namespace zintar::platform::gdi {

using ColorRef = uint32_t;
using Pixel = uint32_t;

constexpr ColorRef rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(ColorRef c) { return c & 0xFF; }
constexpr int green_of(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int blue_of(ColorRef c) { return (c >> 16) & 0xFF; }

constexpr Pixel pixel_of(ColorRef c) {
  return static_cast<Pixel>((red_of(c) << 16) | (green_of(c) << 8) | blue_of(c));
}
constexpr ColorRef color_of(Pixel p) { return rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);
// The answer of a failed colour query.
constexpr ColorRef kInvalidColor = 0xFFFFFFFF;

// The display's colour depth in bits per pixel: 24 (true colour) or 8 (palette).
int color_depth();
void set_color_depth(int bits);

// The 256 entries of the system palette of 8-bit mode: the 20 static colours of the window
// system (the first ten and the last ten entries), a 6 x 6 x 6 colour cube and grey steps.
const std::array<ColorRef, 256>& system_palette();
// The index of the palette entry nearest to a colour (squared distance, first wins).
int nearest_palette_index(ColorRef c);

// The pixel a colour becomes on the display: the colour itself in true-colour mode, the
// nearest palette colour in 8-bit mode.
Pixel device_pixel(ColorRef c);

}  // namespace zintar::platform::gdi
