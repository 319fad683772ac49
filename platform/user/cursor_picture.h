// Cursors drawn from their pixel tables: onto a surface with the screen's colour turned over
// where the cursor inverts, and as the colour picture a host window system takes for a
// cursor of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/user/resource_templates.h"

namespace zintar::platform::user {

// Paints the cursor with its top left corner at `at`: black and white pixels as they are,
// transparent ones leave the surface alone, inverted ones turn its colour over. Pixels
// outside the surface are skipped.
void paint_cursor(gdi::Surface& s, Point at, const CursorTemplate& c);

// The cursor as kIconSize x kIconSize pixels of four bytes (red, green, blue, alpha), row by
// row from the top. A colour cursor cannot invert the screen, so an inverted pixel becomes
// black and each transparent pixel next to one (across or diagonally) white: an edge that
// keeps the shape visible on dark and light ground alike.
std::vector<uint8_t> cursor_rgba(const CursorTemplate& c);

}  // namespace zintar::platform::user
