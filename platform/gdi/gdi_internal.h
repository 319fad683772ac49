// What the files behind gdi.h share: looking up contexts and objects, turning a context's
// state into device-level pens, paints and a canvas.
#pragma once

#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace zintar::platform::gdi::detail {

DCObject* find_dc(Handle h);

// The surface a context draws on right now, its origin in it and the pixels it may touch.
struct Target {
  DCObject* dc = nullptr;
  Surface* surface = nullptr;
  Point origin;
  Rect clip;  // surface coordinates
};
bool resolve(Handle dc, Target& out);

// Logical to surface coordinates of a resolved context.
Point to_surface(const Target& t, Point logical);
Point to_device(const DCObject& dc, Point logical);
Point to_logical(const DCObject& dc, Point device);
// A logical length along x (or y) in device pixels, sign kept.
int scale_x(const DCObject& dc, int v);
int scale_y(const DCObject& dc, int v);

// The pixel a colour becomes on a surface of that depth.
Pixel surface_pixel(const Surface& s, ColorRef c);

const PenObject& pen_of(const DCObject& dc);
const BrushObject& brush_of(const DCObject& dc);
const FontObject* font_object_of(const DCObject& dc);
PenSpec pen_spec(const Target& t);
// The paint of a brush in a context; nullptr for a hollow brush.
std::optional<Paint> paint_of(const Target& t, const BrushObject& b);

// Stock objects, made on first use.
Handle stock(int which);
Handle stock_bitmap();  // the 1 x 1 monochrome bitmap every new memory context holds
Size display_size();
Size& g_display_size();

}  // namespace zintar::platform::gdi::detail
