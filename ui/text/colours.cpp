#include "ui/text/colours.h"

namespace zintar::ui::text {
namespace {

constexpr Rgb kGridColours[16] = {
    {0, 0, 0},     {0, 0, 136},   {0, 136, 0},   {0, 136, 136},  {136, 0, 0},   {136, 0, 136},
    {136, 136, 0}, {204, 204, 204}, {68, 68, 68}, {0, 0, 255},    {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
};

uint8_t expand(int c) { return c <= 0 ? 0 : static_cast<uint8_t>(8 * c + 7); }

}  // namespace

Rgb grid_colour(int index) { return kGridColours[index & 15]; }

Rgb packed_colour(int16_t n) {
  // C++ division truncates towards zero, as the expansion asks.
  int q = n / 1024;
  int m = n - 1024 * q;
  int g = m / 32;
  int r = m - 32 * g;
  return {expand(r), expand(g), expand(q)};
}

}  // namespace zintar::ui::text
