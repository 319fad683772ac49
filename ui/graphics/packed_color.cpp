/*
 * Converts between packed colour numbers and platform colours; the round trip loses the low three
 * bits of each part.
 */
#include "ui/graphics/packed_color.h"

namespace zintar::ui::graphics {

namespace {
int expand(int c) { return c <= 0 ? 0 : 8 * c + 7; }
}  // namespace

platform::gdi::ColorRef packed_color(int16_t n) {
  int q = n / 1024;  // divisions truncate towards zero
  // 1000 gives q 0, g 31 and r 8: red 71, green 255, blue 0.
  int m = n - 1024 * q;
  int g = m / 32;
  int r = m - 32 * g;
  return platform::gdi::rgb(expand(r), expand(g), expand(q));
}

int16_t pack_color(platform::gdi::ColorRef c) {
  using namespace platform::gdi;
  return static_cast<int16_t>(red_of(c) / 8 + 32 * (green_of(c) / 8) + 1024 * (blue_of(c) / 8));
}

}  // namespace zintar::ui::graphics
