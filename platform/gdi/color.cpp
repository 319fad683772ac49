/*
 * Maps colours to display pixels at the current depth. device_pixel() reads the shared g_depth at
 * each call, so a depth change affects later conversions while pixels already stored stay as they
 * are. At 8 bits it searches the palette for the nearest entry and converts that entry; at 24 it
 * converts the colour directly. The palette is built once, on first use.
 */
#include "platform/gdi/color.h"

namespace zintar::platform::gdi {
namespace {

int g_depth = 24;

std::array<ColorRef, 256> build_palette() {
  std::array<ColorRef, 256> p{};
  // The static colours: black, the dark primaries, light grey, two pastels ...
  constexpr ColorRef low[10] = {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
                                rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
                                rgb(192, 220, 192), rgb(166, 202, 240)};
  // ... and the light ones up to white.
  constexpr ColorRef high[10] = {rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128), rgb(255, 0, 0),
                                 rgb(0, 255, 0),     rgb(255, 255, 0),   rgb(0, 0, 255),     rgb(255, 0, 255),
                                 rgb(0, 255, 255),   rgb(255, 255, 255)};
  for (int i = 0; i < 10; ++i) {
    p[i] = low[i];
    p[246 + i] = high[i];
  }
  int k = 10;
  constexpr int steps[6] = {0, 51, 102, 153, 204, 255};
  // Red varies fastest, so a cube colour sits at 10 + r + 6 * g + 36 * b: steps (5, 0, 0) land at
  // index 15.
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) p[k++] = rgb(steps[r], steps[g], steps[b]);
  // 10 + 216 = 226 entries so far; grey steps fill the rest up to 246.
  for (int i = 0; k < 246; ++i, ++k) {
    int v = 8 + i * 12;
    p[k] = rgb(v, v, v);
  }
  return p;
}

}  // namespace

int color_depth() { return g_depth; }
void set_color_depth(int bits) { g_depth = bits == 8 ? 8 : 24; }

const std::array<ColorRef, 256>& system_palette() {
  static const std::array<ColorRef, 256> p = build_palette();
  return p;
}

int nearest_palette_index(ColorRef c) {
  const auto& p = system_palette();
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < 256; ++i) {
    long dr = red_of(c) - red_of(p[i]), dg = green_of(c) - green_of(p[i]), db = blue_of(c) - blue_of(p[i]);
    long d = dr * dr + dg * dg + db * db;
    // The scan runs upward and takes strictly nearer entries, so a tie keeps the lower index:
    // rgb(128, 128, 128) gives 236, a grey step, and not the equal static colour at 248.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

Pixel device_pixel(ColorRef c) {
  c &= 0x00FFFFFF;
  if (g_depth == 24) return pixel_of(c);
  return pixel_of(system_palette()[nearest_palette_index(c)]);
}

}  // namespace zintar::platform::gdi
