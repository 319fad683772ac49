// Pens, brushes, bitmaps, fonts, palettes and the stock objects.
#include <array>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/internal.h"

namespace zintar::platform::gdi {
namespace detail {
namespace {

// One slot per stock number, 0 until the object is made. Read it through stock(), which checks
// that a cached handle still holds.
std::array<Handle, kStockCount> g_stock{};
Handle g_stock_bitmap = 0;

// The table takes ownership; callers keep only the handle.
template <typename T>
Handle add(std::unique_ptr<T> obj) {
  return handle_table().add(std::move(obj));
}

// Uses the ordinary creation functions, so the result is not yet marked as stock; stock() does
// that. An unlisted number gives 0.
Handle make_stock(int which) {
  switch (which) {
    case kWhiteBrush: return create_solid_brush(kWhite);
    case kLtGrayBrush: return create_solid_brush(rgb(192, 192, 192));
    case kGrayBrush: return create_solid_brush(rgb(128, 128, 128));
    case kDkGrayBrush: return create_solid_brush(rgb(64, 64, 64));
    case kBlackBrush: return create_solid_brush(kBlack);
    case kNullBrush: return create_brush_indirect(kBsNull, 0, 0);
    case kWhitePen: return create_pen(kPsSolid, 0, kWhite);
    case kBlackPen: return create_pen(kPsSolid, 0, kBlack);
    case kNullPen: return create_pen(kPsNull, 0, 0);
    case kOemFixedFont: return create_font_from(font::stock_font(font::StockFont::OemFixed));
    case kAnsiFixedFont: return create_font_from(font::stock_font(font::StockFont::AnsiFixed));
    case kSystemFixedFont: return create_font_from(font::stock_font(font::StockFont::SystemFixed));
    // The three numbers share one font description, but each is cached in its own slot and so gets
    // its own object and handle.
    case kAnsiVarFont:
    case kSystemFont:
    case kDeviceDefaultFont: return create_font_from(font::stock_font(font::StockFont::System));
    case kDefaultPalette: {
      const auto& sp = system_palette();
      std::vector<ColorRef> e;
      // The palette has 20 entries, the first and last ten of the system palette: entry 9 is
      // system colour 9 and entry 10 is system colour 246.
      for (int i = 0; i < 10; ++i) e.push_back(sp[i]);
      for (int i = 246; i < 256; ++i) e.push_back(sp[i]);
      return create_palette(e);
    }
    default: return 0;
  }
}

}  // namespace

Handle stock(int which) {
  if (which < 0 || which >= kStockCount) return 0;
  // A reference into the cache, so the reset loop below clears it too and the lookup after it no
  // longer sees the old handle.
  Handle& h = g_stock[which];
  // A stock handle of before the table was cleared may now name another stock object.
  static uint64_t made_in = ~0ULL;
  if (made_in != handle_table().generation()) {
    made_in = handle_table().generation();
    for (Handle& s : g_stock) s = 0;
  }
  Object* o = handle_table().find_any(h);
  // A handle that is gone, or that now names an ordinary object, leads to a new stock object. The
  // flag is set only after creation, and from then on delete_object refuses the handle.
  if (!o || !o->stock) {
    h = make_stock(which);
    if (Object* n = handle_table().find_any(h)) n->stock = true;
  }
  return h;
}

Handle stock_bitmap() {
  // Kept apart from the counter in stock(): with a shared one, whichever function ran first after
  // a clear would hide the change from the other.
  static uint64_t made_in = ~0ULL;
  if (made_in != handle_table().generation()) {
    made_in = handle_table().generation();
    g_stock_bitmap = 0;
  }
  Object* o = handle_table().find_any(g_stock_bitmap);
  if (!o || !o->stock) {
    g_stock_bitmap = create_bitmap(1, 1, 1);
    if (Object* n = handle_table().find_any(g_stock_bitmap)) n->stock = true;
  }
  return g_stock_bitmap;
}

// Returns a reference because set_display_size writes through it; until then the size is 1024 x
// 768.
Size& g_display_size() {
  static Size s{1024, 768};
  return s;
}
Size display_size() { return g_display_size(); }

// Falls back to the black stock pen when the selected handle names no live pen. The second
// dereference relies on stock() delivering one.
const PenObject& pen_of(const DCObject& dc) {
  if (auto* p = handle_table().get<PenObject>(dc.st.pen)) return *p;
  return *handle_table().get<PenObject>(stock(kBlackPen));
}

const BrushObject& brush_of(const DCObject& dc) {
  if (auto* b = handle_table().get<BrushObject>(dc.st.brush)) return *b;
  return *handle_table().get<BrushObject>(stock(kWhiteBrush));
}

// Returns a pointer, unlike pen_of and brush_of, and the text code tests it for null before use.
const FontObject* font_object_of(const DCObject& dc) {
  if (auto* f = handle_table().get<FontObject>(dc.st.font)) return f;
  return handle_table().get<FontObject>(stock(kSystemFont));
}

}  // namespace detail

using namespace detail;

// Odd arguments are corrected, not refused: an unknown style becomes solid and width -3 becomes 0.
// A dashed pen of width 3 turns solid, while one of width 1 stays dashed.
Handle create_pen(int style, int width, ColorRef color) {
  auto p = std::make_unique<PenObject>();
  if (style < kPsSolid || style > kPsInsideFrame) style = kPsSolid;
  if (width < 0) width = 0;
  // Styled pens exist only one pixel wide; a wider one is solid.
  if (width > 1 && style >= kPsDash && style <= kPsDashDotDot) style = kPsSolid;
  p->style = style;
  p->width = width;
  // Only the low 24 bits are kept, so 0x02112233 is stored as 0x00112233.
  p->color = color & 0x00FFFFFF;
  return add(std::move(p));
}

Handle create_brush_indirect(int style, ColorRef color, int hatch) {
  // Pattern brushes are refused here, since this call has no bitmap to take the pattern from;
  // create_pattern_brush makes them.
  if (style != kBsSolid && style != kBsNull && style != kBsHatched) return 0;
  if (style == kBsHatched && (hatch < kHsHorizontal || hatch > kHsDiagCross)) return 0;
  auto b = std::make_unique<BrushObject>();
  b->style = style;
  b->color = color & 0x00FFFFFF;
  b->hatch = style == kBsHatched ? hatch : 0;
  return add(std::move(b));
}

Handle create_solid_brush(ColorRef color) { return create_brush_indirect(kBsSolid, color, 0); }
Handle create_hatch_brush(int hatch, ColorRef color) { return create_brush_indirect(kBsHatched, color, hatch); }

// The brush gets its own 8 x 8 copy, so later changes to the bitmap, or its deletion, don't reach
// it. A smaller bitmap repeats: width 3 gives columns 0, 1, 2, 0, 1, 2, 0, 1. Of a larger one only
// the top left 8 x 8 pixels are used.
Handle create_pattern_brush(Handle bitmap) {
  auto* bm = handle_table().get<BitmapObject>(bitmap);
  if (!bm || !bm->surface) return 0;
  auto pat = std::make_shared<Surface>(8, 8);
  pat->set_bits(bm->surface->bits());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      pat->row(y)[x] = bm->surface->at(x % bm->surface->width(), y % bm->surface->height());
  auto b = std::make_unique<BrushObject>();
  b->style = kBsPattern;
  b->pattern = pat;
  return add(std::move(b));
}

// 4096 x 4096 is exactly the limit and passes; 16384 x 1025 is over it and gives 0.
Handle create_bitmap(int width, int height, int bits) {
  // At most 16 million pixels (64 MB): larger bitmaps are refused like any other failure.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
      static_cast<long long>(width) * height > (16LL << 20))
    return 0;
  auto b = std::make_unique<BitmapObject>();
  b->surface = std::make_shared<Surface>(width, height, 0);
  // Only two depths exist here: a request for 1 bit is honoured, and any other value becomes
  // color_depth().
  b->surface->set_bits(bits == 1 ? 1 : color_depth());
  return add(std::move(b));
}

// A zero dc means the display depth, but a non-zero handle that names no context fails. A memory
// context follows its selected bitmap, so one still holding its initial monochrome bitmap yields a
// monochrome result.
Handle create_compatible_bitmap(Handle dc, int width, int height) {
  DCObject* d = dc ? find_dc(dc) : nullptr;
  if (dc && !d) return 0;
  int bits = color_depth();
  if (d && d->kind == DcKind::Memory)
    if (auto* bm = handle_table().get<BitmapObject>(d->st.bitmap))
      if (bm->surface && bm->surface->bits() == 1) bits = 1;
  return create_bitmap(width, height, bits);
}

Handle create_font_from(std::shared_ptr<const font::Font> f) {
  if (!f) return 0;
  auto o = std::make_unique<FontObject>();
  o->font = std::move(f);
  return add(std::move(o));
}

Handle create_font(const font::FontRequest& request) { return create_font_from(font::create_font(request)); }

// Accepts 1 to 256 entries and stores its own copy of them.
Handle create_palette(const std::vector<ColorRef>& entries) {
  if (entries.empty() || entries.size() > 256) return 0;
  auto p = std::make_unique<PaletteObject>();
  p->entries = entries;
  return add(std::move(p));
}

Handle get_stock_object(int which) { return stock(which); }

void set_display_size(int w, int h) { detail::g_display_size() = {w, h}; }

bool is_stock(Handle h) {
  Object* o = handle_table().find_any(h);
  return o && o->stock;
}

void detail_make_stock(Handle h) {
  if (Object* o = handle_table().find_any(h)) o->stock = true;
}

ObjectType object_type(Handle h) {
  Object* o = handle_table().find_any(h);
  return o ? o->type : ObjectType::None;
}

// Stock objects and types outside the five listed, contexts among them, are refused.
bool delete_object(Handle h) {
  Object* o = handle_table().find_any(h);
  if (!o || o->stock) return false;
  switch (o->type) {
    case ObjectType::Pen:
    case ObjectType::Brush:
    case ObjectType::Font:
    case ObjectType::Palette:
    case ObjectType::Bitmap: break;
    default: return false;
  }
  // An object still selected into a context stays: deleting it would leave the context
  // drawing with a dead object.
  for (Handle d : handle_table().all(ObjectType::DC)) {
    const DcState& s = handle_table().get<DCObject>(d)->st;
    if (s.pen == h || s.brush == h || s.font == h || s.bitmap == h || s.palette == h) return false;
  }
  handle_table().remove(h);
  return true;
}

// On failure out is left as it was; get_brush and get_bitmap_size do the same.
bool get_pen(Handle h, PenInfo& out) {
  auto* p = handle_table().get<PenObject>(h);
  if (!p) return false;
  out = {p->style, p->width, p->color};
  return true;
}

bool get_brush(Handle h, BrushInfo& out) {
  auto* b = handle_table().get<BrushObject>(h);
  if (!b) return false;
  out = {b->style, b->color, b->hatch};
  return true;
}

bool get_bitmap_size(Handle bitmap, int& width, int& height, int& bits) {
  auto* b = handle_table().get<BitmapObject>(bitmap);
  if (!b || !b->surface) return false;
  width = b->surface->width();
  height = b->surface->height();
  bits = b->surface->bits();
  return true;
}

// The caller shares ownership, so the surface outlives the removal of its bitmap from the table
// for as long as the pointer is held.
std::shared_ptr<Surface> bitmap_surface(Handle bitmap) {
  auto* b = handle_table().get<BitmapObject>(bitmap);
  return b ? b->surface : nullptr;
}

std::shared_ptr<const font::Font> font_of(Handle font_handle) {
  auto* f = handle_table().get<FontObject>(font_handle);
  return f ? f->font : nullptr;
}

}  // namespace zintar::platform::gdi
