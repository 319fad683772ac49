// Whole texts: their width, and a text rendered into one mask with its background cells.
#include <algorithm>
#include <cmath>

#include "platform/font/angle.h"
#include "platform/font/font.h"
#include "platform/host/stop_check.h"

namespace zintar::platform::font {
namespace {

struct Point { double x, y; };

// Where (along, down) of the unrotated text lands after rotation by the escapement, with y
// growing downwards (counter-clockwise rotation turns "along" upwards).
Point rotate(double along, double down, double c, double s) {
  return {along * c + down * s, -along * s + down * c};
}

int iround(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int text_width(const Font& font, std::string_view text) {
  int w = 0;
  for (unsigned char ch : text) w += font.glyph(ch).advance;
  return w;
}

TextMask render_text(const Font& font, std::string_view text, const ClipBox& clip) {
  const Metrics& m = font.metrics();
  double c = 1, s = 0;
  unit_vector(font.escapement(), c, s);

  // Each glyph's origin is the rotated position of its unrotated pen position, so rounding
  // never accumulates along a slanted line.
  struct Placed { const Glyph* g; int x, y; };
  std::vector<Placed> placed;
  placed.reserve(text.size());
  int along = 0;
  const bool horizontal = s == 0 && c == 1;
  for (unsigned char ch : text) {
    // Each new glyph of a huge font is rendered anew: a run told to stop draws no more.
    if (stop_requested()) break;
    const Glyph& g = font.glyph(ch);
    if (horizontal) {
      // Unrotated, the pen position is whole already.
      placed.push_back({&g, along, m.ascent});
    } else {
      Point o = rotate(along, m.ascent, c, s);
      placed.push_back({&g, iround(o.x), iround(o.y)});
    }
    along += g.advance;
  }

  // The background: the rotated rectangle of the text's cells.
  const Point corners[4] = {rotate(0, 0, c, s), rotate(along, 0, c, s), rotate(along, m.height, c, s),
                            rotate(0, m.height, c, s)};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  auto extend = [&](int ax, int ay, int bx, int by) {
    if (bx <= ax || by <= ay) return;
    if (!any) { x0 = ax; y0 = ay; x1 = bx; y1 = by; any = true; return; }
    x0 = std::min(x0, ax); y0 = std::min(y0, ay); x1 = std::max(x1, bx); y1 = std::max(y1, by);
  };
  if (along > 0 && m.height > 0) {
    double minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (const Point& p : corners) {
      minx = std::min(minx, p.x); maxx = std::max(maxx, p.x);
      miny = std::min(miny, p.y); maxy = std::max(maxy, p.y);
    }
    extend(iround(std::floor(minx)), iround(std::floor(miny)), iround(std::ceil(maxx)), iround(std::ceil(maxy)));
  }
  for (const Placed& p : placed)
    extend(p.x + p.g->left, p.y + p.g->top, p.x + p.g->left + p.g->width, p.y + p.g->top + p.g->height);

  TextMask out;
  Point adv = rotate(along, 0, c, s);
  out.advance_x = iround(adv.x);
  out.advance_y = iround(adv.y);
  if (!any) return out;
  x0 = std::max(x0, clip.left);
  y0 = std::max(y0, clip.top);
  x1 = std::min(x1, clip.right);
  y1 = std::min(y1, clip.bottom);
  if (x1 <= x0 || y1 <= y0) return out;
  out.left = x0;
  out.top = y0;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.mask.assign(static_cast<size_t>(out.width) * out.height, 0);

  // A pixel belongs to the background when its centre lies inside the rotated cell
  // rectangle: inverse-rotate the centre and test it against the unrotated rectangle.
  if (s == 0 && c == 1) {
    // Horizontal text: the cells are the rectangle 0..along x 0..height itself, so its rows
    // are filled directly (the same pixels the centre test below picks).
    int bx0 = std::max(0, x0), bx1 = std::min(along, x1), by0 = std::max(0, y0), by1 = std::min(m.height, y1);
    for (int y = by0; y < by1; ++y)
      std::fill_n(out.mask.begin() + static_cast<ptrdiff_t>(y - y0) * out.width + (bx0 - x0), std::max(0, bx1 - bx0),
                  uint8_t{1});
  } else {
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        const double px = x0 + x + 0.5, py = y0 + y + 0.5;
        const double a = px * c - py * s, d = px * s + py * c;
        if (a >= 0 && a < along && d >= 0 && d < m.height) out.mask[static_cast<size_t>(y) * out.width + x] = 1;
      }
    }
  }
  for (const Placed& p : placed) {
    const Glyph& g = *p.g;
    // The part of the glyph inside the mask, then its ink row by row.
    const int ox = p.x + g.left - x0, oy = p.y + g.top - y0;
    const int gx0 = std::max(0, -ox), gx1 = std::min(g.width, out.width - ox);
    const int gy0 = std::max(0, -oy), gy1 = std::min(g.height, out.height - oy);
    for (int gy = gy0; gy < gy1; ++gy) {
      const uint8_t* src = g.mask.data() + static_cast<size_t>(gy) * g.width;
      uint8_t* dst = out.mask.data() + static_cast<size_t>(oy + gy) * out.width + ox;
      for (int gx = gx0; gx < gx1; ++gx) {
        // Ink wherever the glyph has it, the cell left as it is elsewhere (without a branch,
        // so that the row goes in a few vector steps).
        const uint8_t ink = static_cast<uint8_t>(-static_cast<int>(src[gx] != 0));
        dst[gx] = static_cast<uint8_t>((dst[gx] & ~ink) | (2 & ink));
      }
    }
  }
  return out;
}

}  // namespace zintar::platform::font
