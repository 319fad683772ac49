#include "platform/font/cell_font.h"

#include <algorithm>

namespace zintar::platform::font {
namespace {

Glyph empty_cell(int width, int height, int ascent) {
  Glyph g;
  g.width = width;
  g.height = height;
  g.left = 0;
  g.top = -ascent;
  g.advance = g.advance_x = width;
  g.mask.assign(static_cast<size_t>(width) * height, 0);
  return g;
}

// Letters whose ink decides which rows of a too tall font are given up: the printable ASCII
// characters and the accented letters of the font's character set.
bool is_letter_probe(int code, uint8_t charset) {
  if (code >= 32 && code < 127) return true;
  return charset == kOemCharset ? (code >= 0x80 && code <= 0xA5) : code >= 0xC0;
}

// How many of the `excess` rows of a source font taller than the cell to cut at the top (the
// rest go at the bottom): the choice that loses the least ink of the letters, the bottom
// first when it is a tie. Box-drawing characters reach both edges anyway and do not count.
int rows_cut_at_top(const Font& source, int excess) {
  const Metrics& sm = source.metrics();
  int best = 0;
  long best_lost = -1;
  for (int top = 0; top <= excess; ++top) {
    const int keep_from = top, keep_to = sm.height - (excess - top);  // source rows kept
    long lost = 0;
    for (int code = 0; code < 256; ++code) {
      if (!is_letter_probe(code, sm.charset)) continue;
      const Glyph& g = source.glyph(static_cast<uint8_t>(code));
      for (int y = 0; y < g.height; ++y) {
        const int row = g.top + y + sm.ascent;
        if (row >= keep_from && row < keep_to) continue;
        for (int x = 0; x < g.width; ++x) lost += g.mask[static_cast<size_t>(y) * g.width + x];
      }
    }
    if (best_lost < 0 || lost < best_lost) {
      best = top;
      best_lost = lost;
    }
  }
  return best;
}

}  // namespace

std::shared_ptr<const CellFont> CellFont::from(const Font& source, const CellBox& box) {
  const Metrics& sm = source.metrics();
  std::shared_ptr<CellFont> f(new CellFont);
  Metrics& m = f->metrics_;
  m = sm;
  const int height = box.height > 0 ? box.height : sm.height;
  // Source rows move down by `shift` into the cell: a lower font is centred, a taller one
  // loses rows where its letters have the least ink.
  const int shift = height >= sm.height ? (height - sm.height) / 2 : -rows_cut_at_top(source, sm.height - height);
  m.height = height;
  m.ascent = std::clamp(sm.ascent + shift, 0, height);
  m.descent = height - m.ascent;
  m.external_leading = box.external_leading;
  m.ave_char_width = m.max_char_width = box.width;
  m.fixed_pitch = true;
  for (int code = 0; code < 256; ++code) {
    Glyph cell = empty_cell(box.width, height, m.ascent);
    const Glyph& g = source.glyph(static_cast<uint8_t>(code));
    for (int y = 0; y < g.height; ++y) {
      const int cy = g.top + y + m.ascent;  // row within the cell
      if (cy < 0 || cy >= height) continue;
      for (int x = 0; x < g.width; ++x) {
        const int cx = g.left + x;
        if (cx < 0 || cx >= box.width) continue;
        if (g.mask[static_cast<size_t>(y) * g.width + x]) cell.mask[static_cast<size_t>(cy) * box.width + cx] = 1;
      }
    }
    f->glyphs_[code] = std::move(cell);
  }
  return f;
}

std::shared_ptr<const CellFont> CellFont::placeholder(const CellBox& box, uint8_t charset) {
  std::shared_ptr<CellFont> f(new CellFont);
  Metrics& m = f->metrics_;
  m.height = box.height > 0 ? box.height : 16;
  m.ascent = m.height * 3 / 4;
  m.descent = m.height - m.ascent;
  m.external_leading = box.external_leading;
  m.ave_char_width = m.max_char_width = box.width;
  m.fixed_pitch = true;
  m.charset = charset;
  m.first_char = charset == kOemCharset ? 0 : 32;
  m.face = "Placeholder";
  for (int code = 0; code < 256; ++code) {
    Glyph cell = empty_cell(box.width, m.height, m.ascent);
    const bool printable = code > 32 && (charset == kOemCharset || (code != 127 && code != 160));
    if (printable) {
      // A rectangle from one pixel inside the cell's left edge to the baseline.
      const int x0 = 1, x1 = box.width - 2, y0 = 2, y1 = m.ascent - 1;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if (y == y0 || y == y1 || x == x0 || x == x1) cell.mask[static_cast<size_t>(y) * box.width + x] = 1;
    }
    f->glyphs_[code] = std::move(cell);
  }
  return f;
}

}  // namespace zintar::platform::font
