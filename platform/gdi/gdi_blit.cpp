// Block transfers: pattern fills, copies and stretched copies between contexts, with the
// raster operations over pattern, source and destination and the conversion between
// monochrome and colour pixels.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_internal.h"

namespace zintar::platform::gdi {

using namespace detail;

namespace {

constexpr Pixel kWhitePx = 0x00FFFFFF;

uint8_t table_of(uint32_t rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
bool uses_source(uint8_t t) { return ((t >> 2) ^ t) & 0x33; }
bool uses_pattern(uint8_t t) { return ((t >> 4) ^ t) & 0x0F; }

// A rectangle of a surface given as a corner and a signed size; a negative size mirrors.
struct Area {
  int x, y, w, h;
  bool flip_x = false, flip_y = false;
  void normalise() {
    if (w < 0) { x += w; w = -w; flip_x = true; }
    if (h < 0) { y += h; h = -h; flip_y = true; }
  }
};

Area area_of(const Target& t, int x, int y, int w, int h) {
  Point a = to_surface(t, {x, y}), b = to_surface(t, {x + w, y + h});
  Area r{a.x, a.y, b.x - a.x, b.y - a.y};
  r.normalise();
  return r;
}

bool transfer(Handle dst, int x, int y, int w, int h, Handle src, int sx, int sy, int sw, int sh, uint32_t rop) {
  Target dt;
  if (!resolve(dst, dt)) return false;
  uint8_t table = table_of(rop);
  bool need_src = uses_source(table), need_pat = uses_pattern(table);
  Target st;
  if (need_src && !resolve(src, st)) return false;
  Area da = area_of(dt, x, y, w, h);
  if (da.w == 0 || da.h == 0) return true;
  Area sa{0, 0, 0, 0};
  if (need_src) {
    sa = area_of(st, sx, sy, sw, sh);
    if (sa.w == 0 || sa.h == 0) return true;
  }
  bool flip_x = need_src && (da.flip_x != sa.flip_x), flip_y = need_src && (da.flip_y != sa.flip_y);

  Rect dclip = dt.clip.intersect({da.x, da.y, da.x + da.w, da.y + da.h});
  if (dclip.empty()) return true;
  Surface& ds = *dt.surface;
  std::optional<Paint> pat;
  if (need_pat) pat = paint_of(dt, brush_of(*dt.dc));

  // A plain copy between surfaces of one kind, or within one surface: row by row, straight
  // from the source. Within one surface the rows are walked away from the overlap (top down
  // when moving up) and each row is moved, so every pixel is read before it is written.
  if (need_src && table == 0xCC && sa.w == da.w && sa.h == da.h && !flip_x && !flip_y &&
      (st.surface->bits() == 1) == (ds.bits() == 1)) {
    const Surface& ss = *st.surface;
    // Source pixels outside what the source context may touch (a window's client area)
    // are not read.
    Rect sclip = st.clip.offset(da.x - sa.x, da.y - sa.y).intersect(dclip);
    bool upward = st.surface != dt.surface || da.y <= sa.y;
    int rows = sclip.bottom - sclip.top;
    for (int k = 0; k < rows; ++k) {
      int yy = upward ? sclip.top + k : sclip.bottom - 1 - k;
      std::memmove(ds.row(yy) + sclip.left, ss.row(yy - da.y + sa.y) + (sclip.left - da.x + sa.x),
                   sizeof(Pixel) * sclip.width());
    }
    ds.touch();
    return true;
  }

  // Source pixels of the area, converted to the destination's kind, copied out first so
  // that a transfer within one surface reads the pixels as they were.
  std::vector<Pixel> sbuf;
  std::vector<uint8_t> svalid;
  if (need_src) {
    const Surface& ss = *st.surface;
    sbuf.resize(static_cast<size_t>(sa.w) * sa.h);
    svalid.assign(sbuf.size(), 0);
    Pixel src_back = surface_pixel(ss, st.dc->st.bk_color);
    Pixel fg = surface_pixel(ds, dt.dc->st.text_color), bg = surface_pixel(ds, dt.dc->st.bk_color);
    for (int j = 0; j < sa.h; ++j) {
      int yy = sa.y + j;
      if (yy < st.clip.top || yy >= st.clip.bottom) continue;
      const Pixel* row = ss.row(yy);
      for (int i = 0; i < sa.w; ++i) {
        int xx = sa.x + i;
        if (xx < st.clip.left || xx >= st.clip.right) continue;
        Pixel p = row[xx] & kWhitePx;
        if (ss.bits() == 1 && ds.bits() != 1) p = p ? bg : fg;
        else if (ss.bits() != 1 && ds.bits() == 1) p = p == src_back ? kWhitePx : 0;
        sbuf[static_cast<size_t>(j) * sa.w + i] = p;
        svalid[static_cast<size_t>(j) * sa.w + i] = 1;
      }
    }
  }

  bool plain = need_src && !need_pat && table == 0xCC && sa.w == da.w && sa.h == da.h && !flip_x && !flip_y;
  for (int yy = dclip.top; yy < dclip.bottom; ++yy) {
    int j = yy - da.y;
    int sj = 0;
    if (need_src) {
      sj = static_cast<int>((2LL * j + 1) * sa.h / (2LL * da.h));
      if (flip_y) sj = sa.h - 1 - sj;
    }
    Pixel* drow = ds.row(yy);
    if (plain) {
      const Pixel* srow = &sbuf[static_cast<size_t>(sj) * sa.w];
      const uint8_t* vrow = &svalid[static_cast<size_t>(sj) * sa.w];
      int i0 = dclip.left - da.x, i1 = dclip.right - da.x;
      // Runs of readable source pixels are copied in one go.
      int i = i0;
      while (i < i1) {
        while (i < i1 && !vrow[i]) ++i;
        int k = i;
        while (k < i1 && vrow[k]) ++k;
        if (k > i) std::memcpy(drow + da.x + i, srow + i, sizeof(Pixel) * (k - i));
        i = k;
      }
      continue;
    }
    for (int xx = dclip.left; xx < dclip.right; ++xx) {
      int i = xx - da.x;
      Pixel s = 0;
      if (need_src) {
        int si = static_cast<int>((2LL * i + 1) * sa.w / (2LL * da.w));
        if (flip_x) si = sa.w - 1 - si;
        size_t k = static_cast<size_t>(sj) * sa.w + si;
        if (!svalid[k]) continue;
        s = sbuf[k];
      }
      Pixel p = 0;
      if (pat) {
        bool draw = false;
        p = pat->at(xx, yy, draw);
        if (!draw) p = drow[xx] & kWhitePx;
      }
      Pixel r = rop3(table, p, s, drow[xx] & kWhitePx);
      if (ds.bits() == 1 && r != 0 && r != kWhitePx) r = surface_pixel(ds, color_of(r));
      drow[xx] = r;
    }
  }
  ds.touch();
  return true;
}

}  // namespace

bool pat_blt(Handle dc, int x, int y, int w, int h, uint32_t rop) {
  if (uses_source(table_of(rop))) return false;
  return transfer(dc, x, y, w, h, 0, 0, 0, 0, 0, rop);
}

bool bit_blt(Handle dst, int x, int y, int w, int h, Handle src, int sx, int sy, uint32_t rop) {
  return transfer(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

bool stretch_blt(Handle dst, int x, int y, int w, int h, Handle src, int sx, int sy, int sw, int sh, uint32_t rop) {
  return transfer(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
}

}  // namespace zintar::platform::gdi
