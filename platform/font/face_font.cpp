#include "platform/font/face_font.h"

#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_BITMAP_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/font/angle.h"
#include "platform/font/codepage.h"
#include "platform/host/cp1252.h"

#include <zlib.h>

namespace zintar::platform::font {
namespace {

constexpr int kMaxSize = 2048;      // pixels; larger requests are cut to this
constexpr int kDefaultHeight = 16;  // cell height of a request for the default size
constexpr FT_Fixed kObliqueShear = 0x0366A;  // x += 0.2126 y: about 12 degrees

int round_div(double v) { return static_cast<int>(std::lround(v)); }

// The average character width of English text in font units: the advances of the small
// letters and the blank weighted by how often they occur (per thousand letters). This is the
// average width of text faces' metrics; metric-compatible faces thus report the same figure
// as the faces they replace. 0 when the face lacks any of these characters.
double average_width_units(FT_Face face) {
  static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                       56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2, 166};
  double sum = 0;
  for (int i = 0; i < 27; ++i) {
    FT_UInt g = FT_Get_Char_Index(face, i < 26 ? 'a' + i : ' ');
    FT_Fixed adv = 0;
    if (g == 0 || FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv) != 0) return 0;
    sum += kWeights[i] * static_cast<double>(adv);
  }
  return sum / 1000.0;
}

FT_Fixed to_fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

// The contents of a gzip-compressed font file. FreeType can read such files itself, but every
// glyph it loads then seeks in the compressed stream, which restarts the decompression: the
// 256 glyphs of a bitmap font took ten times as long as opening it.
bool gunzip(const std::string& file, std::vector<unsigned char>& out) {
  constexpr size_t kMaxFontFile = 64u << 20;
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) return false;
  unsigned char buf[1 << 16];
  int n;
  while ((n = gzread(in, buf, sizeof buf)) > 0 && out.size() <= kMaxFontFile) out.insert(out.end(), buf, buf + n);
  const bool ok = n == 0 && out.size() <= kMaxFontFile;
  gzclose(in);
  return ok;
}

// Copies a FreeType bitmap into a 0/1 byte mask.
std::vector<uint8_t> mask_of(const FT_Bitmap& b) {
  std::vector<uint8_t> m(static_cast<size_t>(b.width) * b.rows, 0);
  for (unsigned y = 0; y < b.rows; ++y) {
    const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
    for (unsigned x = 0; x < b.width; ++x) {
      bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0
                                                   : row[x] >= 128;
      m[y * b.width + x] = on ? 1 : 0;
    }
  }
  return m;
}

// Cuts the mask down to the box of its ink (the outline's box may have empty borders).
void trim(Glyph& g) {
  int x0 = g.width, y0 = g.height, x1 = -1, y1 = -1;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.mask[static_cast<size_t>(y) * g.width + x]) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    g.width = g.height = 0;
    g.mask.clear();
    return;
  }
  if (x0 == 0 && y0 == 0 && x1 == g.width - 1 && y1 == g.height - 1) return;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<uint8_t> m(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::copy_n(&g.mask[static_cast<size_t>(y + y0) * g.width + x0], w, &m[static_cast<size_t>(y) * w]);
  g.mask = std::move(m);
  g.left += x0;
  g.top += y0;
  g.width = w;
  g.height = h;
}

// Appends a rectangle contour (26.6 units, y up) wound the same way as the glyph's own
// contours, so that where they overlap the non-zero fill keeps both.
void add_rect(FT_Outline& o, FT_Pos x0, FT_Pos y0, FT_Pos x1, FT_Pos y1, bool clockwise) {
  FT_Vector pts[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};  // clockwise with y up
  if (!clockwise) std::swap(pts[1], pts[3]);
  for (const auto& p : pts) {
    o.points[o.n_points] = p;
    o.tags[o.n_points] = FT_CURVE_TAG_ON;
    ++o.n_points;
  }
  o.contours[o.n_contours] = static_cast<short>(o.n_points - 1);
  ++o.n_contours;
}

}  // namespace

std::shared_ptr<const FaceFont> FaceFont::open(const std::string& file, int index,
                                               const FaceStyle& style, std::string* error) {
  FT_Library lib = font_state().freetype;
  if (lib == nullptr) {
    if (error) *error = "FreeType is not available";
    return nullptr;
  }
  FT_Face face = nullptr;
  std::vector<unsigned char> data;
  FT_Error e;
  if (file.size() > 3 && file.compare(file.size() - 3, 3, ".gz") == 0) {
    if (!gunzip(file, data)) {
      if (error) *error = file + ": cannot be unpacked";
      return nullptr;
    }
    e = FT_New_Memory_Face(lib, data.data(), static_cast<FT_Long>(data.size()), index, &face);
  } else {
    e = FT_New_Face(lib, file.c_str(), index, &face);
  }
  if (e != 0) {
    if (error) *error = file + ": not a font file FreeType can read (error " + std::to_string(e) + ")";
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes == 0) {
    FT_Done_Face(face);
    if (error) *error = file + ": neither outlines nor bitmaps";
    return nullptr;
  }
  FaceStyle s = style;
  s.escapement = ((s.escapement % 3600) + 3600) % 3600;
  return std::shared_ptr<const FaceFont>(new FaceFont(face, std::move(data), s));
}

FaceFont::FaceFont(FT_Face face, std::vector<unsigned char> data, const FaceStyle& style)
    : face_(face), data_(std::move(data)), style_(style) {
  scalable_ = FT_IS_SCALABLE(face_) != 0;
  // A symbol face (one with a symbol map and no Unicode map) draws every code through its
  // own map, whatever character set was asked for.
  if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 &&
      FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0)
    style_.map = CodeMap::SymbolCmap;
  // Some symbol faces carry their glyphs at the codes themselves ('a' is alpha) in a Unicode
  // map; the glyph names tell them apart from text faces.
  if (style_.map == CodeMap::Symbol && FT_HAS_GLYPH_NAMES(face_)) {
    char name[16] = {};
    FT_UInt a = FT_Get_Char_Index(face_, 'a');
    symbols_at_codes_ = a != 0 && FT_Get_Glyph_Name(face_, a, name, sizeof name) == 0 &&
                        std::string_view(name) == "alpha";
  }
  if (scalable_) measure_outline(); else measure_bitmap();

  Metrics& m = metrics_;
  m.fixed_pitch = FT_IS_FIXED_WIDTH(face_) != 0;
  if (style_.weight > 0) {
    m.weight = style_.weight;
  } else {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWeightClass >= 100 && os2->usWeightClass <= 1000)
      m.weight = os2->usWeightClass;
    else
      m.weight = (face_->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
  }
  m.italic = style_.italic || (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  m.underline = style_.underline;
  m.strikeout = style_.strikeout;
  switch (style_.map) {
    case CodeMap::Ansi: m.charset = kAnsiCharset; m.first_char = 32; break;
    case CodeMap::Oem: m.charset = kOemCharset; m.first_char = 0; break;
    case CodeMap::Symbol:
    case CodeMap::SymbolCmap: m.charset = kSymbolCharset; m.first_char = 32; break;
  }
  m.last_char = 255;
  utf8_to_cp1252(!style_.family.empty() ? style_.family : face_->family_name ? face_->family_name : "", m.face);
}

FaceFont::~FaceFont() { FT_Done_Face(face_); }

void FaceFont::measure_outline() {
  Metrics& m = metrics_;
  const double upem = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  // The cell is the face's Windows ascent and descent; faces without them use the
  // ascender and descender, and a face without either an assumed 80/20 split of the em.
  double wa = face_->ascender, wd = -face_->descender;
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    wa = os2->usWinAscent;
    wd = os2->usWinDescent;
  }
  if (wa + wd <= 0) { wa = upem * 0.8; wd = upem * 0.2; }

  int h = std::clamp(style_.height, -kMaxSize, kMaxSize);
  if (h == 0) h = kDefaultHeight;
  double em;  // pixels per em
  if (h > 0) {
    em = h * upem / (wa + wd);
    m.ascent = round_div(wa * h / (wa + wd));
    m.descent = h - m.ascent;
    m.height = h;
    m.internal_leading = std::max(0, h - round_div(em));
  } else {
    em = -h;
    m.ascent = round_div(wa * em / upem);
    m.descent = round_div(wd * em / upem);
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height + h);
  }
  ppem_y_ = std::max(1, round_div(em));

  if (hhea != nullptr) {
    double gap = hhea->Line_Gap - ((wa + wd) - (hhea->Ascender - hhea->Descender));
    m.external_leading = std::max(0, round_div(gap * em / upem));
  }

  double avg = average_width_units(face_);
  if (avg <= 0 && os2 != nullptr) avg = os2->xAvgCharWidth;
  if (avg <= 0) avg = upem / 2;
  int w = std::clamp(style_.width, 0, kMaxSize);
  int ppem_x = ppem_y_;
  // A width asked of a face with narrow letters makes its em wider than the width: the em
  // is kept within the size limit too, so that no request makes glyphs beyond any screen.
  if (w > 0) ppem_x = std::clamp(round_div(w * upem / avg), 1, kMaxSize);
  FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(ppem_x), static_cast<FT_UInt>(ppem_y_));

  int bold = style_.embolden ? 1 : 0;
  m.ave_char_width = (w > 0 ? w : std::max(1, round_div(avg * ppem_x / upem))) + bold;
  m.max_char_width = std::max(m.ave_char_width, round_div(face_->max_advance_width * ppem_x / upem) + bold);

  // Underline: the face's own position and thickness, at least one pixel thick and one
  // pixel below the baseline, kept inside the descent where it fits.
  const double scale = ppem_y_ / upem;
  underline_size_ = std::max(1, round_div(face_->underline_thickness * scale));
  underline_top_ = std::max(1, round_div(-face_->underline_position * scale - underline_size_ / 2.0));
  if (underline_top_ + underline_size_ > m.descent) underline_top_ = std::max(1, m.descent - underline_size_);
  // Strike-out: the face's own, or a third of the ascent with the underline's thickness.
  if (os2 != nullptr && os2->yStrikeoutSize > 0) {
    strikeout_size_ = std::max(1, round_div(os2->yStrikeoutSize * scale));
    strikeout_top_ = round_div(os2->yStrikeoutPosition * scale);
  } else {
    strikeout_size_ = underline_size_;
    strikeout_top_ = round_div(m.ascent / 3.0) + strikeout_size_;
  }
}

void FaceFont::measure_bitmap() {
  Metrics& m = metrics_;
  FT_Select_Size(face_, 0);
  m.ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
  m.descent = static_cast<int>(-face_->size->metrics.descender >> 6);
  if (m.ascent + m.descent <= 0) {
    m.ascent = face_->available_sizes[0].height;
    m.descent = 0;
  }
  m.height = m.ascent + m.descent;
  ppem_y_ = m.height;
  m.max_char_width = static_cast<int>(face_->size->metrics.max_advance >> 6);
  FT_UInt x = FT_Get_Char_Index(face_, 'x');
  m.ave_char_width = m.max_char_width;
  if (x != 0 && FT_Load_Glyph(face_, x, FT_LOAD_DEFAULT) == 0)
    m.ave_char_width = static_cast<int>(face_->glyph->advance.x >> 6);
  if (m.max_char_width < m.ave_char_width) m.max_char_width = m.ave_char_width;
}

FT_UInt FaceFont::glyph_index(uint8_t code) const {
  char32_t cp = 0;
  switch (style_.map) {
    case CodeMap::Ansi:
      if (code < 32) return 0;
      cp = cp1252_to_unicode(code);
      if (cp >= 0x80 && cp < 0xA0) return 0;  // the code page's five undefined codes
      break;
    case CodeMap::Oem: cp = cp437_to_unicode(code); break;
    case CodeMap::Symbol:
      if (symbols_at_codes_) return FT_Get_Char_Index(face_, code);
      cp = symbol_to_unicode(code);
      break;
    case CodeMap::SymbolCmap: {
      FT_UInt i = FT_Get_Char_Index(face_, 0xF000u + code);
      return i != 0 ? i : FT_Get_Char_Index(face_, code);
    }
  }
  return cp != 0 ? FT_Get_Char_Index(face_, cp) : 0;
}

const Glyph& FaceFont::glyph(uint8_t code) const {
  auto& slot = cache_[code];
  if (!slot) slot = std::make_unique<Glyph>(render(glyph_index(code)));
  return *slot;
}

Glyph FaceFont::render(FT_UInt index) const {
  return scalable_ ? render_outline(index) : render_bitmap(index);
}

Glyph FaceFont::render_bitmap(FT_UInt index) const {
  Glyph g;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 &&
      (index == 0 || FT_Load_Glyph(face_, 0, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)) {
    g.advance = g.advance_x = metrics_.ave_char_width;
    return g;
  }
  FT_GlyphSlot s = face_->glyph;
  g.width = static_cast<int>(s->bitmap.width);
  g.height = static_cast<int>(s->bitmap.rows);
  g.left = s->bitmap_left;
  g.top = -s->bitmap_top;
  g.advance = g.advance_x = static_cast<int>((s->advance.x + 32) >> 6);
  g.mask = mask_of(s->bitmap);
  return g;
}

Glyph FaceFont::render_outline(FT_UInt index) const {
  Glyph g;
  FT_Library lib = font_state().freetype;
  if (FT_Load_Glyph(face_, index, kOutlineLoadFlags) != 0 &&
      (index == 0 || FT_Load_Glyph(face_, 0, kOutlineLoadFlags) != 0)) {
    g.advance = g.advance_x = metrics_.ave_char_width;
    return g;
  }
  FT_GlyphSlot slot = face_->glyph;
  int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (style_.embolden) ++advance;
  g.advance = advance;
  const FT_Outline* src = slot->format == FT_GLYPH_FORMAT_OUTLINE ? &slot->outline : nullptr;
  const int src_points = src ? src->n_points : 0, src_contours = src ? src->n_contours : 0;
  const int lines = (style_.underline ? 1 : 0) + (style_.strikeout ? 1 : 0);

  FT_Outline o;
  if (FT_Outline_New(lib, static_cast<FT_UInt>(src_points + 4 * lines), src_contours + lines, &o) != 0)
    return g;
  o.n_points = 0;
  o.n_contours = 0;
  if (src != nullptr && src_points > 0) {
    std::copy(src->points, src->points + src_points, o.points);
    std::copy(src->tags, src->tags + src_points, o.tags);
    std::copy(src->contours, src->contours + src_contours, o.contours);
    o.n_points = static_cast<short>(src_points);
    o.n_contours = static_cast<short>(src_contours);
    o.flags = FT_OUTLINE_OWNER | (src->flags & ~FT_OUTLINE_OWNER);
    if (style_.embolden) {
      // One pixel wider to the right, like text struck twice one pixel apart.
      FT_Outline_EmboldenXY(&o, 64, 0);
      FT_Outline_Translate(&o, 32, 0);
    }
    if (style_.oblique) {
      FT_Matrix shear = {0x10000, kObliqueShear, 0, 0x10000};
      FT_Outline_Transform(&o, &shear);
    }
  }
  if (lines > 0) {
    bool clockwise = o.n_points == 0 || FT_Outline_Get_Orientation(&o) != FT_ORIENTATION_POSTSCRIPT;
    FT_Pos x1 = static_cast<FT_Pos>(advance) * 64;
    if (style_.underline)
      add_rect(o, 0, -(underline_top_ + underline_size_) * 64, x1, -underline_top_ * 64, clockwise);
    if (style_.strikeout)
      add_rect(o, 0, (strikeout_top_ - strikeout_size_) * 64, x1, strikeout_top_ * 64, clockwise);
  }

  double c = 1, s = 0;
  unit_vector(style_.escapement, c, s);
  if (style_.escapement != 0) {
    FT_Matrix rot = {to_fixed(c), to_fixed(-s), to_fixed(s), to_fixed(c)};
    FT_Outline_Transform(&o, &rot);
  }
  g.advance_x = round_div(advance * c);
  g.advance_y = -round_div(advance * s);

  if (o.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&o, &box);
    const FT_Pos x0 = box.xMin & ~63, y0 = box.yMin & ~63;
    const FT_Pos x1 = (box.xMax + 63) & ~63, y1 = (box.yMax + 63) & ~63;
    const int w = static_cast<int>((x1 - x0) >> 6), h = static_cast<int>((y1 - y0) >> 6);
    if (w > 0 && h > 0) {
      FT_Outline_Translate(&o, -x0, -y0);
      std::vector<unsigned char> buf(static_cast<size_t>((w + 7) / 8) * h, 0);
      FT_Bitmap bm;
      FT_Bitmap_Init(&bm);
      bm.rows = static_cast<unsigned>(h);
      bm.width = static_cast<unsigned>(w);
      bm.pitch = (w + 7) / 8;
      bm.buffer = buf.data();
      bm.pixel_mode = FT_PIXEL_MODE_MONO;
      bm.num_grays = 2;
      if (FT_Outline_Get_Bitmap(lib, &o, &bm) == 0) {
        g.width = w;
        g.height = h;
        g.left = static_cast<int>(x0 >> 6);
        g.top = -static_cast<int>(y1 >> 6);
        g.mask = mask_of(bm);
        trim(g);
      }
    }
  }
  FT_Outline_Done(lib, &o);
  return g;
}

}  // namespace zintar::platform::font
