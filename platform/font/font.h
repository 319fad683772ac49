// Fonts for the window system: the stock fixed-pitch bitmap fonts of the text grid, the
// proportional system font of captions, menus and dialogs, and fonts that programs request by
// face name and size. Every font renders to 1-bit glyph masks, so output is the same pixels on
// every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zintar::platform::font {

// Character sets as fonts report them.
enum Charset : uint8_t { kAnsiCharset = 0, kSymbolCharset = 2, kOemCharset = 255 };

enum class StockFont {
  AnsiFixed,    // fixed pitch, Windows-1252, 8 pixels wide
  OemFixed,     // fixed pitch, code page 437 (control-code symbols, box drawing), 8 pixels wide
  SystemFixed,  // fixed pitch, Windows-1252, 8 pixels wide
  System,       // proportional, Windows-1252: captions, menus, message boxes, dialogs
};

// Text metrics in pixels.
struct Metrics {
  int height = 0;            // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int ave_char_width = 0;
  int max_char_width = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool fixed_pitch = false;
  uint8_t charset = kAnsiCharset;
  int first_char = 32;
  int last_char = 255;
  std::string face;          // the face actually used
};

// One rendered character. The mask is width x height bytes (0 or 1), row-major; (left, top)
// is the mask's top-left corner relative to the pen position on the baseline (top < 0 is
// above the baseline); the pen then moves by (advance_x, advance_y).
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance_x = 0;
  int advance_y = 0;
  std::vector<uint8_t> mask;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const Metrics& metrics() const = 0;
  // The glyph of a character code in the font's character set (Windows-1252 for ANSI fonts,
  // code page 437 for OEM fonts). Codes the font lacks render as its default character.
  virtual const Glyph& glyph(uint8_t code) const = 0;
  // Escapement in tenths of a degree, counter-clockwise (0 for horizontal text).
  virtual int escapement() const { return 0; }
};

// A font request as programs make it. height > 0: cell height (ascent + descent); height < 0:
// character height (cell height minus internal leading); 0: the default size. width 0: the
// face's own aspect. weight 0: normal (400).
struct FontRequest {
  int height = 0;
  int width = 0;
  int escapement = 0;   // tenths of a degree
  int orientation = 0;  // tenths of a degree
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  uint8_t charset = kAnsiCharset;
  std::string face;     // Windows-1252 face name, e.g. "Arial", "Courier New"
};

// The stock fonts exist once and live for the whole process.
std::shared_ptr<const Font> stock_font(StockFont which);

// Creates the font that best matches a request (never null: a missing face falls back).
std::shared_ptr<const Font> create_font(const FontRequest& request);

// The families installed, for the font-list command (Windows-1252 names).
std::vector<std::string> font_families();

}  // namespace zintar::platform::font
