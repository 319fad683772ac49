// Text: the font service renders a text in one piece (glyph masks, rotation, underline and
// strike-out); it is drawn in the text colour, over its cells in the background colour when
// the background mode is opaque.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace zintar::platform::gdi {

using namespace detail;

namespace {

const font::Font* font_in(const DCObject& dc) {
  const FontObject* f = font_object_of(dc);
  return f ? f->font.get() : nullptr;
}

bool draw_text(Handle dc, int x, int y, int flags, const Rect* rect, std::string_view text) {
  Target t;
  if (!resolve(dc, t)) return false;
  DCObject& d = *t.dc;
  const font::Font* f = font_in(d);
  if (!f) return false;
  const font::Metrics& m = f->metrics();
  bool update_cp = d.st.text_align & kTaUpdateCp;
  Point start = update_cp ? d.st.pos : Point{x, y};
  Point p = to_surface(t, start);

  Rect clip = t.clip;
  Canvas c(*t.surface, clip, kR2CopyPen);
  if (rect) {
    Point a = to_surface(t, {rect->left, rect->top}), b = to_surface(t, {rect->right, rect->bottom});
    Rect r = Rect{a.x, a.y, b.x, b.y}.normalized();
    if (flags & kEtoOpaque) {
      Pixel bk = surface_pixel(*t.surface, d.st.bk_color);
      for (int yy = std::max(r.top, clip.top); yy < std::min(r.bottom, clip.bottom); ++yy) c.span(yy, r.left, r.right, bk);
    }
    if (flags & kEtoClipped) clip = clip.intersect(r);
  }

  // The reference point of the rendered text is the top left of its first cell; alignment
  // moves it along the baseline (and across it for baseline and bottom alignment).
  font::TextMask whole = font::render_text(*f, text, font::ClipBox{0, 0, 0, 0});
  int halign = d.st.text_align & kTaCenter, valign = d.st.text_align & kTaBaseline;
  Point ref = p;
  if (halign == kTaCenter) {
    ref.x -= whole.advance_x / 2;
    ref.y -= whole.advance_y / 2;
  } else if (halign == kTaRight) {
    ref.x -= whole.advance_x;
    ref.y -= whole.advance_y;
  }
  if (valign == kTaBaseline) ref.y -= m.ascent;
  else if (valign == kTaBottom) ref.y -= m.height;

  font::TextMask tm = font::render_text(*f, text, {clip.left - ref.x, clip.top - ref.y, clip.right - ref.x, clip.bottom - ref.y});
  Canvas tc(*t.surface, clip, kR2CopyPen);
  Pixel fg = surface_pixel(*t.surface, d.st.text_color), bk = surface_pixel(*t.surface, d.st.bk_color);
  bool opaque = d.st.bk_mode == kOpaque;
  for (int j = 0; j < tm.height; ++j) {
    int yy = ref.y + tm.top + j;
    const uint8_t* row = tm.mask.data() + static_cast<size_t>(j) * tm.width;
    int i = 0;
    while (i < tm.width) {
      uint8_t v = row[i];
      int k = i + 1;
      while (k < tm.width && row[k] == v) ++k;
      int x0 = ref.x + tm.left + i, x1 = ref.x + tm.left + k;
      if (v == 2) tc.span(yy, x0, x1, fg);
      else if (v == 1 && opaque) tc.span(yy, x0, x1, bk);
      i = k;
    }
  }
  c.done();
  tc.done();
  if (update_cp && halign == 0) {
    Point end = to_logical(d, {ref.x + tm.advance_x - t.origin.x, ref.y + tm.advance_y - t.origin.y});
    d.st.pos = {end.x, start.y + (end.y - (ref.y - t.origin.y))};
  }
  return true;
}

}  // namespace

bool text_out(Handle dc, int x, int y, std::string_view text) { return draw_text(dc, x, y, 0, nullptr, text); }

bool ext_text_out(Handle dc, int x, int y, int flags, const Rect* rect, std::string_view text) {
  return draw_text(dc, x, y, flags, rect, text);
}

Size get_text_extent(Handle dc, std::string_view text) {
  DCObject* d = find_dc(dc);
  if (!d) return {};
  const font::Font* f = font_in(*d);
  if (!f) return {};
  return {font::text_width(*f, text), f->metrics().height};
}

bool get_text_metrics(Handle dc, font::Metrics& out) {
  DCObject* d = find_dc(dc);
  if (!d) return false;
  const font::Font* f = font_in(*d);
  if (!f) return false;
  out = f->metrics();
  return true;
}

}  // namespace zintar::platform::gdi
