/*
 * Walks a cursor's pixel table either to change a surface in place or to build a separate picture.
 * Both routes read it through pixel(), which answers transparent outside the table, so the
 * neighbour search needs no bounds checks at the edges. Only the in-place route has the ground at
 * hand to invert.
 */
#include "platform/user/cursor_picture.h"

namespace zintar::platform::user {
namespace {

uint8_t pixel(const CursorTemplate& c, int x, int y) {
  if (x < 0 || y < 0 || x >= kIconSize || y >= kIconSize) return kCursorTransparent;
  return static_cast<uint8_t>(c.pixels[y * kIconSize + x]);
}

bool next_to_inverted(const CursorTemplate& c, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && pixel(c, x + dx, y + dy) == kCursorInverted) return true;
  return false;
}

}  // namespace

void paint_cursor(gdi::Surface& s, Point at, const CursorTemplate& c) {
  if (!c.pixels) return;
  for (int y = 0; y < kIconSize; ++y) {
    int sy = at.y + y;
    if (sy < 0 || sy >= s.height()) continue;
    gdi::Pixel* row = s.row(sy);
    for (int x = 0; x < kIconSize; ++x) {
      int sx = at.x + x;
      if (sx < 0 || sx >= s.width()) continue;
      switch (pixel(c, x, y)) {
        case kCursorBlack: row[sx] = 0x000000; break;
        case kCursorWhite: row[sx] = 0xFFFFFF; break;
        // The mask keeps the top byte 0: 0x0000FF becomes 0xFFFF00, and inverting again brings
        // 0x0000FF back.
        case kCursorInverted: row[sx] = ~row[sx] & 0xFFFFFF; break;
        default: break;
      }
    }
  }
  s.touch();
}

std::vector<uint8_t> cursor_rgba(const CursorTemplate& c) {
  std::vector<uint8_t> out(static_cast<size_t>(kIconSize) * kIconSize * 4, 0);
  if (!c.pixels) return out;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      uint8_t* p = &out[(static_cast<size_t>(y) * kIconSize + x) * 4];
      uint8_t k = pixel(c, x, y);
      // With a lone inverted pixel at (5,5), a transparent one at (4,4) comes out as four bytes of
      // 255 and one at (3,5) as four zeros.
      bool white = k == kCursorWhite || (k == kCursorTransparent && next_to_inverted(c, x, y));
      bool opaque = k != kCursorTransparent || white;
      p[0] = p[1] = p[2] = white ? 255 : 0;
      p[3] = opaque ? 255 : 0;
    }
  return out;
}

}  // namespace zintar::platform::user
