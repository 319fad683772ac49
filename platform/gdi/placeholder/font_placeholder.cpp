// Stand-in fonts for builds without the font service: every font has plausible metrics and
// blank glyphs, so text takes its place but draws no pixels. The build uses this file only
// while platform/font/ has no implementation of its own.
#include "platform/font/font.h"

namespace zintar::platform::font {
namespace {

class BlankFont : public Font {
 public:
  BlankFont(int height, int ascent, int ave, int max, bool fixed, uint8_t charset, const char* face) {
    m_.height = height;
    m_.ascent = ascent;
    m_.descent = height - ascent;
    m_.internal_leading = height > 12 ? 3 : 0;
    m_.ave_char_width = ave;
    m_.max_char_width = max;
    m_.fixed_pitch = fixed;
    m_.charset = charset;
    m_.face = face;
    for (int c = 0; c < 256; ++c) {
      glyphs_[c].advance_x = fixed ? ave : (c == ' ' ? ave / 2 + 1 : ave);
    }
  }
  const Metrics& metrics() const override { return m_; }
  const Glyph& glyph(uint8_t code) const override { return glyphs_[code]; }

 private:
  Metrics m_;
  Glyph glyphs_[256];
};

}  // namespace

std::shared_ptr<const Font> stock_font(StockFont which) {
  static auto ansi = std::make_shared<BlankFont>(12, 10, 8, 8, true, kAnsiCharset, "Fixedsys");
  static auto oem = std::make_shared<BlankFont>(12, 10, 8, 8, true, kOemCharset, "Terminal");
  static auto sysfix = std::make_shared<BlankFont>(15, 12, 8, 8, true, kAnsiCharset, "Fixedsys");
  static auto sys = std::make_shared<BlankFont>(16, 13, 7, 14, false, kAnsiCharset, "System");
  switch (which) {
    case StockFont::AnsiFixed: return ansi;
    case StockFont::OemFixed: return oem;
    case StockFont::SystemFixed: return sysfix;
    case StockFont::System: return sys;
  }
  return sys;
}

std::shared_ptr<const Font> create_font(const FontRequest& r) {
  int h = r.height > 0 ? r.height : r.height < 0 ? -r.height + 3 : 16;
  int w = r.width > 0 ? r.width : (h * 7 + 8) / 16;
  return std::make_shared<BlankFont>(h, h * 13 / 16, w, w * 2, false, r.charset, r.face.empty() ? "System" : r.face.c_str());
}

std::vector<std::string> font_families() { return {"System"}; }

}  // namespace zintar::platform::font
