// Text: glyph masks of the context's font in the text colour, over an opaque background box
// when the background mode is opaque.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace zintar::platform::gdi {

using namespace detail;

namespace {

const font::Font* font_in(const DCObject& dc) {
  const FontObject* f = font_object_of(dc);
  return f ? f->font.get() : nullptr;
}

// Width of a text along the baseline and its vertical advance.
Size advance_of(const font::Font& f, std::string_view text) {
  Size s;
  for (unsigned char ch : text) {
    const font::Glyph& g = f.glyph(ch);
    s.cx += g.advance_x;
    s.cy += g.advance_y;
  }
  return s;
}

bool draw_text(Handle dc, int x, int y, int flags, const Rect* rect, std::string_view text) {
  Target t;
  if (!resolve(dc, t)) return false;
  DCObject& d = *t.dc;
  const font::Font* f = font_in(d);
  if (!f) return false;
  const font::Metrics& m = f->metrics();
  Size adv = advance_of(*f, text);
  bool update_cp = d.st.text_align & kTaUpdateCp;
  Point start = update_cp ? d.st.pos : Point{x, y};
  Point p = to_surface(t, start);

  int halign = d.st.text_align & kTaCenter;
  if (halign == kTaCenter) p.x -= adv.cx / 2;
  else if (halign == kTaRight) p.x -= adv.cx;
  int valign = d.st.text_align & kTaBaseline;
  int top = p.y;
  if (valign == kTaBaseline) top = p.y - m.ascent;
  else if (valign == kTaBottom) top = p.y - m.height;
  int baseline = top + m.ascent;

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
  Canvas tc(*t.surface, clip, kR2CopyPen);
  if (d.st.bk_mode == kOpaque && adv.cy == 0 && adv.cx > 0) {
    Pixel bk = surface_pixel(*t.surface, d.st.bk_color);
    for (int yy = top; yy < top + m.height; ++yy) tc.span(yy, p.x, p.x + adv.cx, bk);
  }
  Pixel fg = surface_pixel(*t.surface, d.st.text_color);
  int pen_x = p.x, pen_y = baseline;
  for (unsigned char ch : text) {
    const font::Glyph& g = f->glyph(ch);
    for (int j = 0; j < g.height; ++j) {
      int yy = pen_y + g.top + j;
      if (yy < clip.top || yy >= clip.bottom) continue;
      const uint8_t* mrow = g.mask.data() + static_cast<size_t>(j) * g.width;
      int run = -1;
      for (int i = 0; i <= g.width; ++i) {
        bool on = i < g.width && mrow[i];
        if (on && run < 0) run = i;
        if (!on && run >= 0) {
          tc.span(yy, pen_x + g.left + run, pen_x + g.left + i, fg);
          run = -1;
        }
      }
    }
    pen_x += g.advance_x;
    pen_y += g.advance_y;
  }
  if (adv.cy == 0 && adv.cx > 0) {
    // Glyph masks carry no underline or strike-out; the font's flags ask for them.
    if (m.underline) tc.span(baseline + std::max(1, m.descent / 2), p.x, p.x + adv.cx, fg);
    if (m.strikeout) tc.span(baseline - std::max(1, m.ascent / 3), p.x, p.x + adv.cx, fg);
  }
  c.done();
  tc.done();
  if (update_cp) {
    Point end = to_logical(d, {pen_x - t.origin.x, pen_y - m.ascent - t.origin.y});
    if (halign == 0) d.st.pos = {end.x, start.y};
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
  Size a = advance_of(*f, text);
  return {a.cx, f->metrics().height};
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
