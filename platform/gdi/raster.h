// The rasteriser: figures in device pixels of one surface, clipped to a rectangle, mixed
// with the destination by a mix mode. Integer arithmetic only.
//
// The rules on which pixels belong to a figure:
// - A line from A to B lights the pixels of the integer line from A up to, not including,
//   B (rounding half towards A).
// - A figure given by a bounding box (l, t, r, b) covers the pixels l..r-1 and t..b-1: an
//   ellipse is the set of pixels whose centres lie inside the ellipse touching the box's
//   edges; a one-pixel outline is the figure's boundary (its pixels with a neighbour
//   outside); the fill is the rest.
// - A pen wider than one pixel is centred on that boundary; an inside-frame pen first
//   shrinks the box so the whole outline lies inside it.
// - Without a pen the filled figure is one pixel smaller to the right and to the bottom.
// - Arcs run counter-clockwise (as the screen shows them) from the radial through the start
//   point to the radial through the end point.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

namespace zintar::platform::gdi {

// Device coordinates are kept within +-kMaxCoord; the figure arithmetic relies on it.
constexpr int kMaxCoord = 1 << 19;

// How a fill paints: nothing, one colour, a hatch in the foreground colour over the
// background (or over what is there when not opaque), or a tiled 8 x 8 pattern.
struct Paint {
  enum Kind : uint8_t { None, Solid, Hatch, Pattern } kind = None;
  Pixel color = 0;
  Pixel back = 0;
  bool opaque = true;
  int hatch = 0;
  Point origin;  // surface position of the pattern's cell (0, 0)
  const Surface* pattern = nullptr;
  Pixel at(int x, int y, bool& draw) const;
};

// A pen in device pixels.
struct PenSpec {
  int style = 0;  // kPs*
  int width = 1;
  Pixel color = 0;
  bool opaque = true;  // gaps of styled pens take the background colour
  Pixel back = 0;
  bool visible() const { return style != 5; }
};

class Canvas {
 public:
  Canvas(Surface& s, Rect clip, int rop2) : s_(s), clip_(clip.intersect(s.bounds())), rop2_(rop2) {}
  Surface& surface() { return s_; }
  const Rect& clip() const { return clip_; }
  int rop2() const { return rop2_; }
  // Pixels x0..x1-1 of row y with a paint.
  void span(int y, int x0, int x1, const Paint& p);
  // Pixels x0..x1-1 of row y in one colour.
  void span(int y, int x0, int x1, Pixel c);
  // The pixels of a rectangle (rows top..bottom-1, columns left..right-1) with a paint or in
  // one colour: the same pixels as a span for each row. A solid paint copied onto the
  // surface fills the rows directly.
  void fill(const Rect& r, const Paint& p);
  void fill(const Rect& r, Pixel c);
  void plot(int x, int y, Pixel c);
  bool inside(int x, int y) const { return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom; }
  // Marks the surface changed; called once at the end of a figure.
  void done() { if (touched_) s_.touch(); touched_ = false; }

 private:
  Surface& s_;
  Rect clip_;
  int rop2_;
  bool touched_ = false;
};

// Combines a source colour with a destination by a mix mode (1..16).
Pixel mix(int rop2, Pixel pen, Pixel dst);
// Combines pattern, source and destination by a raster operation's truth table.
Pixel rop3(uint8_t table, Pixel pat, Pixel src, Pixel dst);

void raster_line(Canvas& c, const PenSpec& pen, Point a, Point b);

// A figure given by a bounding box in device pixels. pen or paint may be null.
enum class Figure { Rectangle, RoundRect, Ellipse };
void raster_figure(Canvas& c, const PenSpec* pen, const Paint* paint, Figure f, Rect box, Size corner = {});

enum class ArcKind { Arc, Pie, Chord };
void raster_arc(Canvas& c, const PenSpec* pen, const Paint* paint, ArcKind kind, Rect box, Point start, Point end);

void raster_polygon(Canvas& c, const PenSpec* pen, const Paint* paint, const std::vector<Point>& pts);

// Fills the 4-connected area around `seed`: pixels not of `color` (border mode) or pixels
// of `color` (surface mode). False when the seed is outside the clip or not fillable.
bool raster_flood(Canvas& c, Point seed, Pixel color, bool surface_mode, const Paint& paint);

// Integer square root (floor).
uint64_t isqrt(unsigned __int128 v);

}  // namespace zintar::platform::gdi
