// A font drawn from a face file that FreeType opens: an outline face scaled to the request's
// size (with synthetic bold and italic, underline, strike-out and rotation), or a bitmap
// face at its own size. Glyphs are rendered on first use and kept.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/font/font.h"
#include "platform/font/library.h"

namespace zintar::platform::font {

// How the codes 0..255 of the font's character set find glyphs in the face.
enum class CodeMap : uint8_t {
  Ansi,        // Windows-1252 through the face's Unicode map; codes below 32 have no glyph
  Oem,         // code page 437 through the face's Unicode map
  Symbol,      // the symbol encoding through the face's Unicode map
  SymbolCmap,  // the face's own symbol map (0xF000 + code); chosen by the face itself
};

struct FaceStyle {
  int height = 0;  // as in FontRequest; outline faces only
  int width = 0;   // as in FontRequest; outline faces only
  bool embolden = false;  // thicken the strokes by one pixel (the face has no bold of its own)
  bool oblique = false;   // slant the glyphs (the face has no italic of its own)
  bool underline = false;
  bool strikeout = false;
  int escapement = 0;     // tenths of a degree, counter-clockwise
  CodeMap map = CodeMap::Ansi;
  int weight = 0;         // weight to report; 0: the face's own
  bool italic = false;    // report the font as italic
  std::string family;     // family name to report (UTF-8); empty: the face's own
};

class FaceFont final : public Font {
 public:
  // Opens face `index` of `file`. Null, with the reason in *error, if FreeType cannot open it.
  static std::shared_ptr<const FaceFont> open(const std::string& file, int index,
                                              const FaceStyle& style, std::string* error);
  ~FaceFont() override;
  FaceFont(const FaceFont&) = delete;
  FaceFont& operator=(const FaceFont&) = delete;

  const Metrics& metrics() const override { return metrics_; }
  const Glyph& glyph(uint8_t code) const override;
  int escapement() const override { return style_.escapement; }
  bool scalable() const { return scalable_; }

 private:
  FaceFont(FT_Face face, std::vector<unsigned char> data, const FaceStyle& style);
  void measure_outline();
  void measure_bitmap();
  FT_UInt glyph_index(uint8_t code) const;
  Glyph render(FT_UInt index) const;
  Glyph render_outline(FT_UInt index) const;
  Glyph render_bitmap(FT_UInt index) const;

  FT_Face face_;
  std::vector<unsigned char> data_;  // the unpacked file of a compressed face, which FreeType reads
  FaceStyle style_;
  bool scalable_ = false;
  bool symbols_at_codes_ = false;  // a symbol face whose Unicode map holds the symbol codes
  Metrics metrics_;
  int ppem_y_ = 0;  // pixels per em of the outline face
  int underline_top_ = 0, underline_size_ = 0;  // pixels below the baseline, thickness
  int strikeout_top_ = 0, strikeout_size_ = 0;  // pixels above the baseline, thickness
  mutable std::array<std::unique_ptr<Glyph>, 256> cache_;
};

}  // namespace zintar::platform::font
