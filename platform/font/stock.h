// The stock fonts and where their glyphs come from.
//
// The fixed fonts are 8 pixels wide bitmap fonts read from the X11 bitmap font packages:
//   OEM fixed     Terminus 8x16 (ter-u16n_unicode), code page 437
//   system fixed  Terminus Bold 8x16 (ter-u16b_unicode), Windows-1252
//   ANSI fixed    misc-fixed 8x13 (8x13), Windows-1252
// The OEM and system fixed fonts are 15 pixels high with two pixels of external leading, so
// the text grid, whose cell is the measured height plus external leading less two, gets
// cells of 8 x 15 that the glyphs fill exactly: drawing a row never paints over its
// neighbours. Terminus 8x16 gives up its bottom row, which only the box-drawing and block
// characters use (they still reach both edges of the cell, so lines join). A lower
// replacement file is centred in the cell, a taller one loses the rows where its letters
// have the least ink, so the grid keeps its size whichever file is found.
// The system font is Liberation Sans Bold (the metric twin of Arial Bold) with a cell
// height of 16, drawn through its own hinting without antialiasing.
// Missing files fall back in the order of the tables in stock.cpp, then to an outline
// monospace face, then to a placeholder font of hollow boxes; each fallback is reported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/font/font.h"

namespace zintar::platform::font {

// The directories searched for the bitmap font files, in order.
const std::vector<std::string>& bitmap_font_dirs();

// Makes a stock font, looking for bitmap files in `dirs` (the System font's fallback to the
// system fixed font does too). Never null.
std::shared_ptr<const Font> make_stock_font(StockFont which, const std::vector<std::string>& dirs);

}  // namespace zintar::platform::font
