// Text: the font service renders a text in one piece (glyph masks, rotation, underline and
// strike-out); it is drawn in the text colour, over its cells in the background colour when
// the background mode is opaque.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/stop_check.h"

#include "platform/gdi/gdi_internal.h"

namespace zintar::platform::gdi {

using namespace detail;

namespace {

const font::Font* font_in(const DCObject& dc) {
  const FontObject* f = font_object_of(dc);
  return f ? f->font.get() : nullptr;
}

struct PlacedGlyph {
  const font::Glyph* glyph;
  int x;  // pen position along the text
};
std::vector<PlacedGlyph> g_glyphs;

bool draw_text_on(Target& t, const font::Font* f, int x, int y, int flags, const Rect* rect, std::string_view text) {
  DCObject& d = *t.dc;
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
  int halign = d.st.text_align & kTaCenter, valign = d.st.text_align & kTaBaseline;
  Pixel fg = surface_pixel(*t.surface, d.st.text_color), bk = surface_pixel(*t.surface, d.st.bk_color);
  bool opaque = d.st.bk_mode == kOpaque;
  if (halign == 0 && f->escapement() == 0) {
    // Upright text from its left end, straight onto the surface: the cells in the
    // background colour when opaque, then the ink of each glyph. The same pixels as the
    // mask the font service renders, without making it.
    Point ref = p;
    if (valign == kTaBaseline) ref.y -= m.ascent;
    else if (valign == kTaBottom) ref.y -= m.height;
    g_glyphs.clear();
    int along = 0;
    for (unsigned char ch : text) {
      if (stop_requested()) break;
      const font::Glyph& g = f->glyph(ch);
      g_glyphs.push_back({&g, along});
      along += g.advance;
    }
    const Rect area = clip.intersect(t.surface->bounds());
    bool drawn = false;
    if (opaque && along > 0 && m.height > 0) {
      Canvas cells(*t.surface, area, kR2CopyPen);
      cells.fill({ref.x, ref.y, ref.x + along, ref.y + m.height}, bk);
      cells.done();
    }
    for (const PlacedGlyph& pg : g_glyphs) {
      const font::Glyph& g = *pg.glyph;
      const int gx = ref.x + pg.x + g.left, gy = ref.y + m.ascent + g.top;
      const Rect r = Rect{gx, gy, gx + g.width, gy + g.height}.intersect(area);
      if (r.empty()) continue;
      drawn = true;
      for (int yy = r.top; yy < r.bottom; ++yy) {
        const uint8_t* src = g.mask.data() + static_cast<size_t>(yy - gy) * g.width - gx;
        Pixel* px = t.surface->row(yy);
        for (int x = r.left; x < r.right;) {
          // Eight cells without ink at a time (blanks, the gaps between strokes).
          if (r.right - x >= 8) {
            uint64_t eight;
            std::memcpy(&eight, src + x, sizeof eight);
            if (eight == 0) {
              x += 8;
              continue;
            }
          }
          if (src[x]) px[x] = fg;
          ++x;
        }
      }
    }
    if (drawn) t.surface->touch();
    c.done();
    if (update_cp) {
      Point end = to_logical(d, {ref.x + along - t.origin.x, ref.y - t.origin.y});
      d.st.pos = {end.x, start.y + (end.y - (ref.y - t.origin.y))};
    }
    return true;
  }
  // Only centred and right-aligned text needs its advance before it is placed.
  font::TextMask whole;
  if (halign != 0) whole = font::render_text(*f, text, font::ClipBox{0, 0, 0, 0});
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
  // The mask copied onto the surface: ink in the text colour, the cells in the background
  // colour when opaque, nothing elsewhere; the rows and columns inside the clip only.
  Rect box = Rect{ref.x + tm.left, ref.y + tm.top, ref.x + tm.left + tm.width, ref.y + tm.top + tm.height}.intersect(
      clip.intersect(t.surface->bounds()));
  if (!box.empty()) {
    const Pixel back_or_keep = opaque ? bk : 0;
    for (int yy = box.top; yy < box.bottom; ++yy) {
      const uint8_t* row = tm.mask.data() + static_cast<size_t>(yy - ref.y - tm.top) * tm.width - (ref.x + tm.left);
      Pixel* px = t.surface->row(yy);
      for (int x = box.left; x < box.right; ++x) {
        const uint8_t v = row[x];
        if (v == 2) px[x] = fg;
        else if (v == 1 && opaque) px[x] = back_or_keep;
      }
    }
    t.surface->touch();
  }
  c.done();
  if (update_cp && halign == 0) {
    Point end = to_logical(d, {ref.x + tm.advance_x - t.origin.x, ref.y + tm.advance_y - t.origin.y});
    d.st.pos = {end.x, start.y + (end.y - (ref.y - t.origin.y))};
  }
  return true;
}

bool draw_text(Handle dc, int x, int y, int flags, const Rect* rect, std::string_view text) {
  Target t;
  if (!resolve(dc, t)) return false;
  return draw_text_on(t, font_in(*t.dc), x, y, flags, rect, text);
}

}  // namespace

bool text_out(Handle dc, int x, int y, std::string_view text) { return draw_text(dc, x, y, 0, nullptr, text); }

bool text_out_on(Surface& s, const Rect& clip, int x, int y, const TextLook& look, std::string_view text) {
  // A context of its own that no handle names: the surface, the font and colours given.
  DCObject d;
  d.kind = DcKind::Surface;
  d.st.text_color = look.text;
  d.st.bk_color = look.back;
  d.st.bk_mode = look.opaque ? kOpaque : kTransparent;
  Target t;
  t.dc = &d;
  t.surface = &s;
  t.clip = clip.intersect(s.bounds());
  return draw_text_on(t, look.font, x, y, 0, nullptr, text);
}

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
