// Fonts for the window system: the stock fixed-pitch bitmap fonts of the text grid, the
// proportional system font of captions, menus and dialogs, and fonts that programs request by
// face name and size. Every font renders to 1-bit glyph masks, so output is the same pixels on
// every machine. Fonts never change once made; use them from one thread, as the window system
// does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
// above the baseline); the pen then moves by (advance_x, advance_y), y growing downwards.
// For a rotated font the mask is the rotated glyph and (advance_x, advance_y) the rotated
// advance; `advance` is the advance along the baseline. An underline or strike-out is part of
// the mask, drawn across the whole advance, so consecutive glyphs join into one line.
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance_x = 0;
  int advance_y = 0;
  int advance = 0;
  std::vector<uint8_t> mask;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const Metrics& metrics() const = 0;
  // The glyph of a character code in the font's character set (Windows-1252 for ANSI fonts,
  // code page 437 for OEM fonts). Codes the font lacks render as its default character.
  virtual const Glyph& glyph(uint8_t code) const = 0;
  // Escapement in tenths of a degree, counter-clockwise, 0..3599 (0 for horizontal text).
  virtual int escapement() const { return 0; }
};

// Pitch and family of a font request: one pitch value plus one family value.
enum PitchAndFamily : uint8_t {
  kDefaultPitch = 0x00, kFixedPitch = 0x01, kVariablePitch = 0x02,
  kFamilyDontCare = 0x00, kFamilyRoman = 0x10, kFamilySwiss = 0x20, kFamilyModern = 0x30,
  kFamilyScript = 0x40, kFamilyDecorative = 0x50,
};

// A font request as programs make it. height > 0: cell height (ascent + descent); height < 0:
// character height (cell height minus internal leading); 0: the default size (cell height 16,
// that of the system font). width > 0: average character width; 0: the face's own aspect.
// weight 0: normal (400); 600 and above is bold. Sizes are limited to 2048 pixels. A face the
// machine lacks falls back by the pitch and family (fixed pitch or modern: the Courier New
// equivalent; roman: Times New Roman's; otherwise Arial's), and the symbol character set to
// the Symbol face.
struct FontRequest {
  int height = 0;
  int width = 0;
  int escapement = 0;   // tenths of a degree, counter-clockwise
  int orientation = 0;  // tenths of a degree; glyphs turn with the escapement, this is unused
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  uint8_t charset = kAnsiCharset;
  uint8_t pitch_and_family = 0;  // PitchAndFamily values, or-ed
  std::string face;     // Windows-1252 face name, e.g. "Arial", "Courier New"
};

// The stock fonts exist once and live for the whole process.
std::shared_ptr<const Font> stock_font(StockFont which);

// Creates the font that best matches a request (never null: a missing face falls back).
std::shared_ptr<const Font> create_font(const FontRequest& request);

// The families installed, for the font-list command (Windows-1252 names), sorted, each once.
std::vector<std::string> font_families();

// What went wrong while looking for font files (a missing package, a file that would not
// open) and which fallback is in use instead; each problem is also written once to stderr.
std::vector<std::string> font_problems();

// The advance of a Windows-1252 text along the baseline, in pixels.
int text_width(const Font& font, std::string_view text);

// A text rendered in one piece as text output draws it: (left, top) is the mask's top-left
// corner relative to the reference point, the top-left corner of the text's first cell
// (rotated with the font's escapement). Mask values: 0 outside the text, 1 the text's cells
// (to fill in opaque background mode), 2 ink. (advance_x, advance_y) is where the next text
// would start, relative to the reference point. The mask covers no more than `clip`, the
// part of the target that can show it (relative to the reference point; right and bottom
// exclusive): pass it, so that a long text in a huge font does not make a huge mask.
struct TextMask {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance_x = 0;
  int advance_y = 0;
  std::vector<uint8_t> mask;
};
struct ClipBox {
  int left = -32768, top = -32768, right = 32768, bottom = 32768;
};
TextMask render_text(const Font& font, std::string_view text, const ClipBox& clip = {});

}  // namespace zintar::platform::font
