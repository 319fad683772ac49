// The font service's process-wide state: the FreeType library with its rendering properties
// pinned, the fontconfig configuration, the stock fonts, the cache of requested fonts and the
// problems found on the way. Single-threaded, like the window system that uses it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <array>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/font/font.h"

namespace zintar::platform::font {

struct FontState {
  FT_Library freetype = nullptr;       // null only if FreeType could not start
  // Loaded on first use (the grid's bitmap fonts do without it); null if it could not load.
  FcConfig* fontconfig = nullptr;
  bool fontconfig_tried = false;
  std::array<std::shared_ptr<const Font>, 4> stock;  // indexed by StockFont, made on first use
  // Fonts made recently, newest first, keyed by their normalised request.
  std::list<std::pair<std::string, std::shared_ptr<const Font>>> recent;
  std::vector<std::string> problems;
};

// The one instance. It lives until the process ends (fonts held in other static objects may
// outlive any destructor order), so it is never destroyed.
FontState& font_state();

// The fontconfig configuration, loaded on first call; null if fontconfig could not load it.
FcConfig* font_config();

// Records a problem and writes it to stderr the first time it is seen.
void report_font_problem(const std::string& text);

// Load flags of every outline glyph: hinted by the font's own instructions for monochrome
// output, never by the auto-hinter, no embedded bitmaps. With the pinned driver properties
// this gives the same pixels on every machine with the same font files.
constexpr FT_Int32 kOutlineLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT;

}  // namespace zintar::platform::font
