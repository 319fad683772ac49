// The drawing interface of the window system: device contexts over surfaces, pens,
// brushes, fonts, bitmaps, stock objects, and the primitives with the window system's rules
// on which boundary pixels belong to a figure. Everything is integer and exact: the same
// calls draw the same pixels on every machine.
//
// Every function takes handles and validates them; an invalid handle makes the call fail
// (false, 0, or no effect), never crash.
#pragma once

#include <memory>
#include <string_view>

#include "platform/font/font.h"
#include "platform/gdi/color.h"
#include "platform/gdi/constants.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/base/handles.h"

namespace zintar::platform::gdi {

// ---- The seam to the window manager ----
// Where a window context draws: the surface, the context's origin in it and the part of the
// surface the context may touch (both in surface coordinates).
struct DeviceTarget {
  Surface* surface = nullptr;
  Point origin;
  Rect clip;
};
using WindowTargetResolver = bool (*)(Handle window, bool whole_window, DeviceTarget& out);
void set_window_target_resolver(WindowTargetResolver r);
// The display's resolution, for the capabilities of display contexts.
void set_display_size(int width, int height);

// ---- Objects ----
Handle create_pen(int style, int width, ColorRef color);
Handle create_solid_brush(ColorRef color);
Handle create_hatch_brush(int hatch, ColorRef color);
Handle create_brush_indirect(int style, ColorRef color, int hatch);
// A brush tiled from the top-left 8 x 8 pixels of a bitmap.
Handle create_pattern_brush(Handle bitmap);
// A bitmap of the given size; bits 1 makes a monochrome bitmap, anything else a bitmap of
// the display's depth. Starts black.
Handle create_bitmap(int width, int height, int bits);
// A bitmap in the format of what the context draws on: monochrome for a memory context
// that holds a monochrome bitmap, the display's format otherwise.
Handle create_compatible_bitmap(Handle dc, int width, int height);
Handle create_font(const font::FontRequest& request);
Handle create_font_from(std::shared_ptr<const font::Font> f);
Handle create_palette(const std::vector<ColorRef>& entries);
Handle get_stock_object(int which);
// Deletes a pen, brush, font, bitmap or palette. Stock objects and objects selected into a
// context are kept (false).
bool delete_object(Handle h);
ObjectType object_type(Handle h);
bool is_stock(Handle h);

struct PenInfo { int style; int width; ColorRef color; };
struct BrushInfo { int style; ColorRef color; int hatch; };
bool get_pen(Handle h, PenInfo& out);
bool get_brush(Handle h, BrushInfo& out);
bool get_bitmap_size(Handle bitmap, int& width, int& height, int& bits);
// The pixels of a bitmap (for the BMP reader and writer and for tests).
std::shared_ptr<Surface> bitmap_surface(Handle bitmap);
std::shared_ptr<const font::Font> font_of(Handle font_handle);

// ---- Contexts ----
Handle create_compatible_dc(Handle dc);  // a memory context; dc may be 0 (the display)
Handle create_surface_dc(std::shared_ptr<Surface> s);
Handle create_info_dc();  // the display
// A window's context, for the window manager: whole_window includes the frame.
Handle create_window_dc(Handle window, bool whole_window, bool owned);
bool delete_dc(Handle dc);
// Whether a window context belongs to its window or class (kept when released).
bool dc_is_owned(Handle dc);
bool is_dc(Handle dc);
Handle dc_window(Handle dc);
// Where a context draws now: its surface, the surface position of logical (0, 0) and the
// surface pixels it may touch. False when it draws nowhere or does not map logical
// coordinates one to one onto pixels.
bool dc_surface(Handle dc, Surface*& surface, Point& origin, Rect& clip);
int get_device_caps(Handle dc, int index);
int save_dc(Handle dc);
bool restore_dc(Handle dc, int level);  // level < 0: that many steps back

// Selects a pen, brush, font or bitmap (memory contexts only); returns the previous object
// of that kind, or 0 when the handle or the context is invalid.
Handle select_object(Handle dc, Handle obj);
Handle current_object(Handle dc, ObjectType type);

ColorRef set_text_color(Handle dc, ColorRef c);
ColorRef get_text_color(Handle dc);
ColorRef set_bk_color(Handle dc, ColorRef c);
ColorRef get_bk_color(Handle dc);
int set_bk_mode(Handle dc, int mode);
int get_bk_mode(Handle dc);
int set_rop2(Handle dc, int rop2);
int get_rop2(Handle dc);
int set_stretch_blt_mode(Handle dc, int mode);
int get_stretch_blt_mode(Handle dc);
int set_text_align(Handle dc, int align);
Point set_brush_org(Handle dc, Point p);
int set_map_mode(Handle dc, int mode);
Point set_window_org(Handle dc, Point p);
Size set_window_ext(Handle dc, Size s);
Point set_viewport_org(Handle dc, Point p);
Size set_viewport_ext(Handle dc, Size s);
Point lp_to_dp(Handle dc, Point p);
Point dp_to_lp(Handle dc, Point p);
// Clipping, in logical coordinates of the context.
bool intersect_clip_rect(Handle dc, Rect r);
bool select_clip_rect(Handle dc, const Rect* r);  // nullptr: no clipping of the program's own
Rect get_clip_box(Handle dc);
// The paint clip a window gets between beginning and ending its paint (device coordinates).
void set_paint_clip(Handle dc, const Rect* r);

// ---- Primitives (logical coordinates) ----
Point move_to(Handle dc, int x, int y);  // returns the previous position
Point current_position(Handle dc);
bool line_to(Handle dc, int x, int y);
ColorRef set_pixel(Handle dc, int x, int y, ColorRef c);  // the colour set, or kInvalidColor
ColorRef get_pixel(Handle dc, int x, int y);              // kInvalidColor outside the surface
bool rectangle(Handle dc, int l, int t, int r, int b);
bool round_rect(Handle dc, int l, int t, int r, int b, int ellipse_w, int ellipse_h);
bool ellipse(Handle dc, int l, int t, int r, int b);
bool arc(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
bool pie(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
bool chord(Handle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
bool polyline(Handle dc, const Point* pts, int n);
bool polygon(Handle dc, const Point* pts, int n);
bool flood_fill(Handle dc, int x, int y, ColorRef border);
bool ext_flood_fill(Handle dc, int x, int y, ColorRef c, int type);
bool fill_rect(Handle dc, const Rect& r, Handle brush);
bool frame_rect(Handle dc, const Rect& r, Handle brush);
bool invert_rect(Handle dc, const Rect& r);
bool pat_blt(Handle dc, int x, int y, int w, int h, uint32_t rop);
bool bit_blt(Handle dst, int x, int y, int w, int h, Handle src, int sx, int sy, uint32_t rop);
bool stretch_blt(Handle dst, int x, int y, int w, int h, Handle src, int sx, int sy, int sw, int sh, uint32_t rop);

// ---- Text (Windows-1252 bytes, or the font's own code page) ----
bool text_out(Handle dc, int x, int y, std::string_view text);
// Text drawn on a surface without a context (so without a handle, and without the handle
// table): in a font and colours of its own, from its left end at surface position (x, y)
// as its top left, clipped.
struct TextLook {
  const font::Font* font = nullptr;
  ColorRef text = kBlack;
  ColorRef back = kWhite;
  bool opaque = true;
};
bool text_out_on(Surface& s, const Rect& clip, int x, int y, const TextLook& look, std::string_view text);
// Text output with an optional opaque rectangle and clip rectangle (logical coordinates).
enum ExtTextFlags : int { kEtoOpaque = 2, kEtoClipped = 4 };
bool ext_text_out(Handle dc, int x, int y, int flags, const Rect* rect, std::string_view text);
Size get_text_extent(Handle dc, std::string_view text);
bool get_text_metrics(Handle dc, font::Metrics& out);

}  // namespace zintar::platform::gdi
