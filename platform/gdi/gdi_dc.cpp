// Device contexts: creation, attributes, the mapping from logical to device coordinates,
// clipping, and where a context draws.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/internal.h"

namespace zintar::platform::gdi {
namespace detail {
namespace {

// Shared by all window contexts. While it is null, resolve() fails for them and they draw nowhere.
WindowTargetResolver g_resolver = nullptr;

// a * b / c rounded half away from zero; c != 0.
long long mul_div(long long a, long long b, long long c) {
  long long n = a * b;
  long long half = (c < 0 ? -c : c) / 2;
  // Integer division truncates toward zero, so half the divisor is first added with the sign of n:
  // 7 / 2 becomes 8 / 2 = 4, and -7 / 2 becomes -8 / 2 = -4.
  if ((n < 0) != (c < 0)) return (n - (n < 0 ? half : -half)) / c;
  return (n + (n < 0 ? -half : half)) / c;
}

// Bounds the value while it is still 64 bits wide, so that narrowing to int does not wrap.
int clamp_coord(long long v) { return static_cast<int>(std::clamp<long long>(v, -kMaxCoord, kMaxCoord)); }

bool scaled(const DCObject& d) { return d.st.map_mode == kMmAnisotropic || d.st.map_mode == kMmIsotropic; }

Handle new_dc(DcKind kind) {
  auto d = std::make_unique<DCObject>();
  d->kind = kind;
  d->st.pen = stock(kBlackPen);
  d->st.brush = stock(kWhiteBrush);
  d->st.font = stock(kSystemFont);
  d->st.palette = stock(kDefaultPalette);
  // resolve() needs a bitmap handle for a memory context, so one is in place before the program
  // selects its own.
  if (kind == DcKind::Memory) d->st.bitmap = stock_bitmap();
  return handle_table().add(std::move(d));
}

}  // namespace

DCObject* find_dc(Handle h) { return handle_table().get<DCObject>(h); }

// Subtracts the window origin, scales by viewport extent over window extent, then adds the
// viewport origin. With window origin 10, extents 50 over 100 and viewport origin 5, x = 30 gives
// 20 * 50 / 100 + 5 = 15. The window extents are divisors here, which is why replace_extent()
// refuses zeros.
Point to_device(const DCObject& d, Point p) {
  const DcState& s = d.st;
  if (!scaled(d))
    return {clamp_coord(static_cast<long long>(p.x) - s.window_org.x + s.viewport_org.x),
            clamp_coord(static_cast<long long>(p.y) - s.window_org.y + s.viewport_org.y)};
  return {clamp_coord(mul_div(static_cast<long long>(p.x) - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x),
          clamp_coord(mul_div(static_cast<long long>(p.y) - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y)};
}

Point to_logical(const DCObject& d, Point p) {
  const DcState& s = d.st;
  if (!scaled(d)) return {p.x - s.viewport_org.x + s.window_org.x, p.y - s.viewport_org.y + s.window_org.y};
  // The viewport extents are the divisors in this direction, and fit_isotropic() can round one
  // down to 0 (1 * 1 / 1000). The point then comes back unchanged.
  if (s.viewport_ext.cx == 0 || s.viewport_ext.cy == 0) return p;
  return {static_cast<int>(mul_div(static_cast<long long>(p.x) - s.viewport_org.x, s.window_ext.cx, s.viewport_ext.cx) + s.window_org.x),
          static_cast<int>(mul_div(static_cast<long long>(p.y) - s.viewport_org.y, s.window_ext.cy, s.viewport_ext.cy) + s.window_org.y)};
}

// Scales a length, so the origins play no part. Extents of opposite sign give a negative result,
// and a caller that needs a size must take the absolute value.
int scale_x(const DCObject& d, int v) {
  if (!scaled(d)) return v;
  return clamp_coord(mul_div(v, d.st.viewport_ext.cx, d.st.window_ext.cx));
}
int scale_y(const DCObject& d, int v) {
  if (!scaled(d)) return v;
  return clamp_coord(mul_div(v, d.st.viewport_ext.cy, d.st.window_ext.cy));
}

// Finds the surface a context draws on, its origin there and the pixels it may touch. The surface
// pointer is borrowed from the bitmap, the context or the window's target, so a Target is meant
// for one call and not for keeping. On failure t may be partly filled.
bool resolve(Handle h, Target& t) {
  DCObject* d = find_dc(h);
  if (!d) return false;
  t.dc = d;
  Rect base;
  switch (d->kind) {
    case DcKind::Memory: {
      // The handle is looked up again each time; one that no longer names a bitmap makes the
      // drawing call fail.
      auto* bm = handle_table().get<BitmapObject>(d->st.bitmap);
      if (!bm || !bm->surface) return false;
      t.surface = bm->surface.get();
      t.origin = {0, 0};
      base = t.surface->bounds();
      break;
    }
    case DcKind::Surface:
      if (!d->surface) return false;
      t.surface = d->surface.get();
      t.origin = {0, 0};
      base = t.surface->bounds();
      break;
    case DcKind::Window:
    case DcKind::WindowWhole: {
      DeviceTarget dt;
      // The resolver is asked at each call and its answer is not stored in the context, so a
      // changed surface, origin or clip takes effect with the next drawing call.
      if (!g_resolver || !g_resolver(d->window, d->kind == DcKind::WindowWhole, dt) || !dt.surface) return false;
      t.surface = dt.surface;
      t.origin = dt.origin;
      // Intersecting with the bounds keeps the clip inside the surface even if the resolver
      // reports a larger area.
      base = dt.clip.intersect(dt.surface->bounds());
      break;
    }
    // An information context has no surface: drawing fails, while its attributes and
    // get_device_caps() still work.
    case DcKind::Info: return false;
  }
  // Both clips are kept in device coordinates and move with the origin: with origin (40, 30), a
  // clip of {0, 0, 10, 10} covers {40, 30, 50, 40} of the surface. Each step can only shrink the
  // area.
  if (d->has_paint_clip) base = base.intersect(d->paint_clip.offset(t.origin.x, t.origin.y));
  if (d->st.has_clip) base = base.intersect(d->st.clip.offset(t.origin.x, t.origin.y));
  t.clip = base;
  return true;
}

}  // namespace detail

bool dc_surface(Handle dc, Surface*& surface, Point& origin, Rect& clip) {
  detail::Target t;
  if (!detail::resolve(dc, t) || detail::scaled(*t.dc)) return false;
  // What counts is the combined shift: window and viewport origins that are equal cancel out and
  // pass. The outputs are written only after this test.
  if (detail::to_device(*t.dc, {0, 0}) != Point{0, 0}) return false;
  surface = t.surface;
  origin = t.origin;
  clip = t.clip;
  return true;
}

namespace detail {

Point to_surface(const Target& t, Point logical) {
  Point p = to_device(*t.dc, logical);
  return {p.x + t.origin.x, p.y + t.origin.y};
}

// The format of the surface decides here, not the display depth that device_pixel() goes by, so a
// monochrome bitmap gets black or white at either depth.
Pixel surface_pixel(const Surface& s, ColorRef c) {
  c &= 0x00FFFFFF;
  if (s.bits() == 1) {
    // Monochrome: a colour is white when it is at least as light as mid grey.
    int lum = red_of(c) * 30 + green_of(c) * 59 + blue_of(c) * 11;
    // The weights add up to 100, hence the factor in the limit of 12800. Pure green gives 255 * 59
    // = 15045 and turns white; pure red gives 7650 and turns black.
    return lum >= 128 * 100 ? 0x00FFFFFF : 0;
  }
  if (s.bits() == 8) return pixel_of(system_palette()[nearest_palette_index(c)]);
  return pixel_of(c);
}

PenSpec pen_spec(const Target& t) {
  const PenObject& p = pen_of(*t.dc);
  PenSpec s;
  s.style = p.style;
  // Widths of 1 and below skip the scaling and stay one pixel wide in any mapping. Wider pens take
  // the absolute value, since mirrored axes make scale_x() negative, and do not fall below 1.
  s.width = p.width <= 1 ? 1 : std::max(1, std::abs(scale_x(*t.dc, p.width)));
  // Only one-pixel lines keep a dash pattern. The test uses the scaled width, so a dashed pen of
  // width 3 at a scale of 1 to 10 ends up at 1 and stays dashed.
  if (s.width > 1 && s.style >= kPsDash && s.style <= kPsDashDotDot) s.style = kPsSolid;
  s.color = surface_pixel(*t.surface, p.color);
  s.opaque = t.dc->st.bk_mode == kOpaque;
  s.back = surface_pixel(*t.surface, t.dc->st.bk_color);
  return s;
}

// Turns a brush into ready pixel values for one surface; no value means that there is nothing to
// paint. The pattern pointer is borrowed from the brush, which must outlive the Paint.
std::optional<Paint> paint_of(const Target& t, const BrushObject& b) {
  Paint p;
  const DcState& s = t.dc->st;
  // Hatches and patterns are anchored to the context's origin and not to the surface, so they move
  // along with a window.
  p.origin = {t.origin.x + s.brush_org.x, t.origin.y + s.brush_org.y};
  switch (b.style) {
    case kBsNull: return std::nullopt;
    case kBsSolid:
      p.kind = Paint::Solid;
      p.color = surface_pixel(*t.surface, b.color);
      break;
    case kBsHatched:
      p.kind = Paint::Hatch;
      p.color = surface_pixel(*t.surface, b.color);
      p.back = surface_pixel(*t.surface, s.bk_color);
      p.opaque = s.bk_mode == kOpaque;
      p.hatch = b.hatch;
      break;
    case kBsPattern:
      p.kind = Paint::Pattern;
      p.pattern = b.pattern.get();
      // A pattern brush takes its two colours from the context at the time of drawing, not from
      // the brush.
      p.color = surface_pixel(*t.surface, s.text_color);
      p.back = surface_pixel(*t.surface, s.bk_color);
      break;
    default: return std::nullopt;
  }
  return p;
}

}  // namespace detail

using namespace detail;

void set_window_target_resolver(WindowTargetResolver r) { g_resolver = r; }

Handle create_compatible_dc(Handle dc) {
  // The given context is only checked for validity; the new one takes over none of its attributes.
  if (dc && !find_dc(dc)) return 0;
  return new_dc(DcKind::Memory);
}

// The context shares ownership, so the surface lives at least as long as the context.
Handle create_surface_dc(std::shared_ptr<Surface> s) {
  if (!s) return 0;
  Handle h = new_dc(DcKind::Surface);
  find_dc(h)->surface = std::move(s);
  return h;
}

Handle create_info_dc() { return new_dc(DcKind::Info); }

Handle create_window_dc(Handle window, bool whole_window, bool owned) {
  Handle h = new_dc(whole_window ? DcKind::WindowWhole : DcKind::Window);
  DCObject* d = find_dc(h);
  if (!d) return 0;
  d->window = window;
  d->owned = owned;
  return h;
}

bool delete_dc(Handle h) {
  DCObject* d = find_dc(h);
  if (!d) return false;
  // The bitmap outlives the context, so its mark is cleared to let another context select it. This
  // must come before the removal, which ends the life of d.
  if (auto* bm = handle_table().get<BitmapObject>(d->st.bitmap))
    if (bm->selected_in == h) bm->selected_in = 0;
  handle_table().remove(h);
  return true;
}

bool is_dc(Handle h) { return find_dc(h) != nullptr; }

bool dc_is_owned(Handle h) {
  DCObject* d = find_dc(h);
  return d && d->owned;
}

void detail_set_dc_window(Handle h, Handle window) {
  if (DCObject* d = find_dc(h)) d->window = window;
}

Handle dc_window(Handle h) {
  DCObject* d = find_dc(h);
  return d ? d->window : 0;
}

int get_device_caps(Handle h, int index) {
  DCObject* d = find_dc(h);
  if (!d) return 0;
  int w = display_size().cx, ht = display_size().cy, bits = color_depth();
  // Surface contexts report their own size. Memory contexts keep the display's size and differ
  // only in depth, when they hold a monochrome bitmap.
  if (d->kind == DcKind::Surface && d->surface) {
    w = d->surface->width();
    ht = d->surface->height();
    bits = 24;
  } else if (d->kind == DcKind::Memory) {
    if (auto* bm = handle_table().get<BitmapObject>(d->st.bitmap))
      if (bm->surface && bm->surface->bits() == 1) bits = 1;
  }
  switch (index) {
    case kHorzRes: return w;
    case kVertRes: return ht;
    // Millimetres at 96 pixels per inch, that is w * 25.4 / 96 in integers: 1920 pixels give 508.
    case kHorzSize: return w * 254 / 960;
    case kVertSize: return ht * 254 / 960;
    case kBitsPixel: return bits;
    case kPlanes: return 1;
    case kNumColors: return bits == 1 ? 2 : bits == 8 ? 20 : -1;
    case kLogPixelsX:
    case kLogPixelsY: return 96;
    case kSizePalette: return bits == 8 ? 256 : 0;
    case kNumReserved: return bits == 8 ? 20 : 0;
    case kRasterCaps: {
      // bit transfer, 64K bitmaps, device-independent bitmaps, stretching, flood fill
      int caps = 0x0001 | 0x0008 | 0x0080 | 0x0200 | 0x0800 | 0x1000 | 0x2000;
      if (bits == 8) caps |= 0x0100;  // palette
      return caps;
    }
    default: return 0;
  }
}

// Returns the number of the saved state, counted from 1, which restore_dc() accepts as a positive
// level. The paint clip lies outside DcState and is therefore neither saved nor restored.
int save_dc(Handle h) {
  DCObject* d = find_dc(h);
  if (!d) return 0;
  d->saved.push_back(d->st);
  return static_cast<int>(d->saved.size());
}

bool restore_dc(Handle h, int level) {
  DCObject* d = find_dc(h);
  if (!d || d->saved.empty()) return false;
  int n = static_cast<int>(d->saved.size());
  // With three saved states, -1 leads to state 3 and -3 to state 1. Level 0 and levels beyond the
  // stack are refused.
  int target = level < 0 ? n + level + 1 : level;  // the saved state number to go back to
  if (target < 1 || target > n) return false;
  Handle old_bitmap = d->st.bitmap;
  d->st = d->saved[target - 1];
  // The restored state is dropped together with the ones saved after it, so each can be restored
  // only once.
  d->saved.resize(target - 1);
  // The selection marks must follow the bitmap that is now current, because select_object() relies
  // on them.
  if (d->st.bitmap != old_bitmap) {
    if (auto* b = handle_table().get<BitmapObject>(old_bitmap)) b->selected_in = 0;
    if (auto* b = handle_table().get<BitmapObject>(d->st.bitmap)) b->selected_in = h;
  }
  return true;
}

Handle select_object(Handle dc, Handle obj) {
  DCObject* d = find_dc(dc);
  Object* o = handle_table().find_any(obj);
  if (!d || !o) return 0;
  Handle prev = 0;
  switch (o->type) {
    case ObjectType::Pen: prev = d->st.pen; d->st.pen = obj; break;
    case ObjectType::Brush: prev = d->st.brush; d->st.brush = obj; break;
    case ObjectType::Font: prev = d->st.font; d->st.font = obj; break;
    case ObjectType::Palette: prev = d->st.palette; d->st.palette = obj; break;
    case ObjectType::Bitmap: {
      if (d->kind != DcKind::Memory) return 0;
      auto* bm = static_cast<BitmapObject*>(o);
      // A bitmap can be held by one live context at a time. A mark left by a context that no
      // longer exists does not block it, and stock bitmaps are exempt.
      if (bm->selected_in && bm->selected_in != dc && find_dc(bm->selected_in) && !bm->stock) return 0;
      prev = d->st.bitmap;
      // The old mark is cleared before the new one is set. In the reverse order, selecting the
      // same bitmap again would leave it unmarked.
      if (auto* old = handle_table().get<BitmapObject>(prev)) old->selected_in = 0;
      d->st.bitmap = obj;
      if (!bm->stock) bm->selected_in = dc;
      break;
    }
    default: return 0;
  }
  return prev;
}

Handle current_object(Handle dc, ObjectType type) {
  DCObject* d = find_dc(dc);
  if (!d) return 0;
  switch (type) {
    case ObjectType::Pen: return d->st.pen;
    case ObjectType::Brush: return d->st.brush;
    case ObjectType::Font: return d->st.font;
    case ObjectType::Bitmap: return d->st.bitmap;
    case ObjectType::Palette: return d->st.palette;
    default: return 0;
  }
}

#define ZGDI_ATTR(type, name, field, fail)   \
  type set_##name(Handle dc, type v) {       \
    DCObject* d = find_dc(dc);               \
    if (!d) return fail;                     \
    type old = d->st.field;                  \
    d->st.field = v;                         \
    return old;                              \
  }                                          \
  type get_##name(Handle dc) {               \
    DCObject* d = find_dc(dc);               \
    return d ? d->st.field : fail;           \
  }

// Failure is reported as kInvalidColor because 0 is black, a valid colour.
ZGDI_ATTR(ColorRef, text_color, text_color, kInvalidColor)
ZGDI_ATTR(ColorRef, bk_color, bk_color, kInvalidColor)
ZGDI_ATTR(int, stretch_blt_mode, stretch_mode, 0)
#undef ZGDI_ATTR

int set_bk_mode(Handle dc, int mode) {
  DCObject* d = find_dc(dc);
  // An unknown mode leaves the context unchanged. 0 is neither of the two modes, so it can stand
  // for failure.
  if (!d || (mode != kTransparent && mode != kOpaque)) return 0;
  int old = d->st.bk_mode;
  d->st.bk_mode = mode;
  return old;
}
int get_bk_mode(Handle dc) {
  DCObject* d = find_dc(dc);
  return d ? d->st.bk_mode : 0;
}

int set_rop2(Handle dc, int rop2) {
  DCObject* d = find_dc(dc);
  if (!d || rop2 < 1 || rop2 > 16) return 0;
  int old = d->st.rop2;
  d->st.rop2 = rop2;
  return old;
}
int get_rop2(Handle dc) {
  DCObject* d = find_dc(dc);
  return d ? d->st.rop2 : 0;
}

int set_text_align(Handle dc, int align) {
  DCObject* d = find_dc(dc);
  if (!d) return 0;
  int old = d->st.text_align;
  d->st.text_align = align;
  return old;
}

Point set_brush_org(Handle dc, Point p) {
  DCObject* d = find_dc(dc);
  if (!d) return {};
  Point old = d->st.brush_org;
  // Patterns repeat every 8 pixels, so only the offset within a tile is kept; -1 becomes 7. The
  // value returned by the next call is this reduced one.
  d->st.brush_org = {p.x & 7, p.y & 7};
  return old;
}

int set_map_mode(Handle dc, int mode) {
  DCObject* d = find_dc(dc);
  if (!d) return 0;
  int old = d->st.map_mode;
  d->st.map_mode = (mode == kMmAnisotropic || mode == kMmIsotropic) ? mode : kMmText;
  // Extents return to 1 to 1, so a later switch to a scaled mapping does not start from old ones.
  if (d->st.map_mode == kMmText) {
    d->st.window_ext = {1, 1};
    d->st.viewport_ext = {1, 1};
  }
  return old;
}

namespace {
// Keeps the isotropic mapping's units square: the larger scale gives way.
void fit_isotropic(DCObject& d) {
  if (d.st.map_mode != kMmIsotropic) return;
  Size& we = d.st.window_ext;
  Size& ve = d.st.viewport_ext;
  if (we.cx == 0 || we.cy == 0) return;
  // Compares the scales |ve.cx / we.cx| and |ve.cy / we.cy| by cross-multiplying, which avoids the
  // rounding of a division.
  long long sx = std::llabs(static_cast<long long>(ve.cx)) * std::llabs(static_cast<long long>(we.cy));
  long long sy = std::llabs(static_cast<long long>(ve.cy)) * std::llabs(static_cast<long long>(we.cx));
  // Window 100 x 100 with viewport 400 x 200 shrinks the viewport to 200 x 200. The sign is kept,
  // so a mirrored axis stays mirrored.
  if (sx > sy) ve.cx = static_cast<int>((ve.cx < 0 ? -1 : 1) * std::llabs(mul_div(ve.cy, we.cx, we.cy)));
  else if (sy > sx) ve.cy = static_cast<int>((ve.cy < 0 ? -1 : 1) * std::llabs(mul_div(ve.cx, we.cy, we.cx)));
}
}  // namespace

namespace {
// Sets one attribute of a context and returns its old value (`fail` for an invalid context).
template <typename T>
T replace_attr(Handle dc, T DcState::*field, T value, T fail = T{}) {
  DCObject* d = find_dc(dc);
  if (!d) return fail;
  T old = d->st.*field;
  d->st.*field = value;
  return old;
}

// Extents count only in the scaled mappings and are never zero.
Size replace_extent(Handle dc, Size DcState::*field, Size s) {
  DCObject* d = find_dc(dc);
  if (!d) return {};
  Size old = d->st.*field;
  // Choose the mapping mode first: in text mode the call changes nothing and just returns the
  // current extent.
  if (!scaled(*d) || s.cx == 0 || s.cy == 0) return old;
  d->st.*field = s;
  // The fit starts from the stored viewport extent, which an earlier fit may have reduced. Setting
  // the window extent before the viewport extent therefore avoids losing size.
  fit_isotropic(*d);
  return old;
}
}  // namespace

Point set_window_org(Handle dc, Point p) { return replace_attr(dc, &DcState::window_org, p); }
Point set_viewport_org(Handle dc, Point p) { return replace_attr(dc, &DcState::viewport_org, p); }
Size set_window_ext(Handle dc, Size s) { return replace_extent(dc, &DcState::window_ext, s); }
Size set_viewport_ext(Handle dc, Size s) { return replace_extent(dc, &DcState::viewport_ext, s); }

Point lp_to_dp(Handle dc, Point p) {
  DCObject* d = find_dc(dc);
  return d ? to_device(*d, p) : p;
}
Point dp_to_lp(Handle dc, Point p) {
  DCObject* d = find_dc(dc);
  return d ? to_logical(*d, p) : p;
}

// The rectangle is converted to device coordinates now, so later changes of the mapping do not
// move the clip. Repeated calls can only shrink it; select_clip_rect() replaces it.
bool intersect_clip_rect(Handle dc, Rect r) {
  DCObject* d = find_dc(dc);
  if (!d) return false;
  Point a = to_device(*d, {r.left, r.top}), b = to_device(*d, {r.right, r.bottom});
  // A mirrored axis swaps the mapped corners, so the edges are put back in order before
  // intersecting.
  Rect dr = Rect{a.x, a.y, b.x, b.y}.normalized();
  d->st.clip = d->st.has_clip ? d->st.clip.intersect(dr) : dr;
  d->st.has_clip = true;
  return true;
}

bool select_clip_rect(Handle dc, const Rect* r) {
  DCObject* d = find_dc(dc);
  if (!d) return false;
  if (!r) {
    // Only the program's own clip goes; a paint clip stays in force.
    d->st.has_clip = false;
    return true;
  }
  Point a = to_device(*d, {r->left, r->top}), b = to_device(*d, {r->right, r->bottom});
  d->st.clip = Rect{a.x, a.y, b.x, b.y}.normalized();
  d->st.has_clip = true;
  return true;
}

// Reports the whole effective clip, including the surface bounds and the paint clip, and is empty
// when the context draws nowhere. The origin is taken off first, since to_logical() expects device
// coordinates.
Rect get_clip_box(Handle dc) {
  Target t;
  if (!resolve(dc, t)) return {};
  Rect c = t.clip.offset(-t.origin.x, -t.origin.y);
  Point a = to_logical(*t.dc, {c.left, c.top}), b = to_logical(*t.dc, {c.right, c.bottom});
  return Rect{a.x, a.y, b.x, b.y}.normalized();
}

void set_paint_clip(Handle dc, const Rect* r) {
  DCObject* d = find_dc(dc);
  if (!d) return;
  d->has_paint_clip = r != nullptr;
  // The rectangle is copied, so the caller's need not live on.
  if (r) d->paint_clip = *r;
}

}  // namespace zintar::platform::gdi
