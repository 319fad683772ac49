// The device-level drawing target: clipped spans and pixels with mix modes and the brush
// patterns.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/gdi/raster.h"

namespace zintar::platform::gdi {
namespace {

constexpr Pixel kMask = 0x00FFFFFF;

inline int mod8(int v) { return v & 7; }

// Fills n pixels with one value. A pixel is 32 bits, as wchar_t is on this host, so the C
// library's wide fill (vector stores of the machine's widest kind) does long rows; short
// ones are cheaper pixel by pixel than a call.
static_assert(sizeof(wchar_t) == sizeof(Pixel));
inline void fill_pixels(Pixel* p, size_t n, Pixel c) {
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) p[i] = c;
    return;
  }
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), n);
}

// Is pixel (x, y) of the 8 x 8 hatch cell set? Coordinates relative to the brush origin.
bool hatch_bit(int hatch, int x, int y) {
  x = mod8(x);
  y = mod8(y);
  switch (hatch) {
    case 0: return y == 7;                         // horizontal
    case 1: return x == 7;                         // vertical
    case 2: return mod8(x - y) == 0;               // top left to bottom right
    case 3: return mod8(x + y) == 7;               // bottom left to top right
    case 4: return y == 7 || x == 7;               // cross
    case 5: return mod8(x - y) == 0 || mod8(x + y) == 7;  // diagonal cross
    default: return false;
  }
}

}  // namespace

Pixel Paint::at(int x, int y, bool& draw) const {
  draw = true;
  switch (kind) {
    case None: draw = false; return 0;
    case Solid: return color;
    case Hatch:
      if (hatch_bit(hatch, x - origin.x, y - origin.y)) return color;
      draw = opaque;
      return back;
    case Pattern: {
      if (!pattern || pattern->width() <= 0 || pattern->height() <= 0) { draw = false; return 0; }
      int px = mod8(x - origin.x) % pattern->width(), py = mod8(y - origin.y) % pattern->height();
      Pixel p = pattern->at(px, py);
      if (pattern->bits() == 1) return (p & kMask) == 0 ? color : back;
      return p;
    }
  }
  draw = false;
  return 0;
}

Pixel mix(int rop2, Pixel p, Pixel d) {
  switch (rop2) {
    case 13: return p;
    case 1: return 0;
    case 16: return kMask;
    case 11: return d;
    case 7: return (p ^ d) & kMask;
    case 6: return ~d & kMask;
    case 9: return p & d;
    case 15: return p | d;
    default: break;
  }
  unsigned table = static_cast<unsigned>(rop2 - 1) & 15;
  Pixel r = 0;
  for (unsigned idx = 0; idx < 4; ++idx) {
    if (!((table >> idx) & 1)) continue;
    Pixel term = ((idx & 2) ? p : ~p) & ((idx & 1) ? d : ~d);
    r |= term;
  }
  return r & kMask;
}

Pixel rop3(uint8_t table, Pixel pat, Pixel src, Pixel dst) {
  switch (table) {
    case 0xCC: return src;
    case 0xF0: return pat;
    case 0x88: return src & dst;
    case 0xEE: return src | dst;
    case 0x66: return (src ^ dst) & kMask;
    case 0x55: return ~dst & kMask;
    case 0x00: return 0;
    case 0xFF: return kMask;
    case 0xAA: return dst;
    default: break;
  }
  Pixel r = 0;
  for (unsigned idx = 0; idx < 8; ++idx) {
    if (!((table >> idx) & 1)) continue;
    Pixel term = ((idx & 4) ? pat : ~pat) & ((idx & 2) ? src : ~src) & ((idx & 1) ? dst : ~dst);
    r |= term;
  }
  return r & kMask;
}

void Canvas::span(int y, int x0, int x1, Pixel c) {
  if (y < clip_.top || y >= clip_.bottom) return;
  x0 = std::max(x0, clip_.left);
  x1 = std::min(x1, clip_.right);
  if (x0 >= x1) return;
  Pixel* row = s_.row(y);
  touched_ = true;
  if (rop2_ == 13) {
    fill_pixels(row + x0, static_cast<size_t>(x1 - x0), c);
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = mix(rop2_, c, row[x]);
}

void Canvas::span(int y, int x0, int x1, const Paint& p) {
  if (p.kind == Paint::None) return;
  if (p.kind == Paint::Solid) {
    span(y, x0, x1, p.color);
    return;
  }
  if (y < clip_.top || y >= clip_.bottom) return;
  x0 = std::max(x0, clip_.left);
  x1 = std::min(x1, clip_.right);
  if (x0 >= x1) return;
  Pixel* row = s_.row(y);
  touched_ = true;
  // A pattern repeats every 8 pixels: its row is worked out once per span.
  Pixel pat[8];
  bool draw[8];
  for (int i = 0; i < 8; ++i) pat[i] = p.at(x0 + i, y, draw[i]);
  for (int x = x0, i = 0; x < x1; ++x, i = (i + 1) & 7)
    if (draw[i]) row[x] = rop2_ == 13 ? pat[i] : mix(rop2_, pat[i], row[x]);
}

void Canvas::fill(const Rect& r, Pixel c) {
  Rect box = r.intersect(clip_);
  if (box.empty()) return;
  if (rop2_ != 13) {
    for (int y = box.top; y < box.bottom; ++y) span(y, box.left, box.right, c);
    return;
  }
  touched_ = true;
  const size_t n = static_cast<size_t>(box.width());
  const size_t stride = static_cast<size_t>(s_.width());
  Pixel* row = s_.row(box.top) + box.left;
  for (int y = box.top; y < box.bottom; ++y, row += stride) fill_pixels(row, n, c);
}

void Canvas::fill(const Rect& r, const Paint& p) {
  if (p.kind == Paint::None) return;
  if (p.kind == Paint::Solid) {
    fill(r, p.color);
    return;
  }
  Rect box = r.intersect(clip_);
  for (int y = box.top; y < box.bottom; ++y) span(y, box.left, box.right, p);
}

void Canvas::plot(int x, int y, Pixel c) {
  if (!inside(x, y)) return;
  Pixel& d = s_.row(y)[x];
  d = mix(rop2_, c, d);
  touched_ = true;
}

uint64_t isqrt(unsigned __int128 v) {
  if (v == 0) return 0;
  // Start above the root and descend (Newton's method on integers).
  unsigned __int128 x = v;
  int bits = 0;
  for (unsigned __int128 t = v; t; t >>= 1) ++bits;
  x = static_cast<unsigned __int128>(1) << ((bits + 1) / 2);
  for (;;) {
    unsigned __int128 y = (x + v / x) / 2;
    if (y >= x) break;
    x = y;
  }
  while (x * x > v) --x;
  while ((x + 1) * (x + 1) <= v) ++x;
  return static_cast<uint64_t>(x);
}

}  // namespace zintar::platform::gdi
