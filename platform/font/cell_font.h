// A fixed-pitch font whose 256 glyphs are all cells of one size, rendered once when the font
// is made: the stock fonts of the text grid. Each glyph's mask is the whole cell (left 0,
// top -ascent), so drawing a character paints exactly its cell.
#pragma once

#include <array>
#include <memory>

#include "platform/font/font.h"

namespace zintar::platform::font {

struct CellBox {
  int width = 8;
  int height = 0;            // 0: the source font's own height
  int external_leading = 0;
};

class CellFont final : public Font {
 public:
  // Copies the glyphs of `source` into cells of the box. A source lower than the box is
  // centred in it; of a taller one the rows where its letters have the least ink are cut
  // off, and so is anything outside the cell.
  static std::shared_ptr<const CellFont> from(const Font& source, const CellBox& box);
  // The font of last resort when no font file can be read: every printable code is a
  // hollow rectangle, the blank and the control codes are empty cells.
  static std::shared_ptr<const CellFont> placeholder(const CellBox& box, uint8_t charset);

  const Metrics& metrics() const override { return metrics_; }
  const Glyph& glyph(uint8_t code) const override { return glyphs_[code]; }

 private:
  CellFont() = default;
  Metrics metrics_;
  std::array<Glyph, 256> glyphs_;
};

}  // namespace zintar::platform::font
