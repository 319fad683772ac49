/*
 * Converts grid characters, one byte per cell, to UTF-8 and reports written runs to the session's
 * transcript. Both conversions send each byte through glyph_of, which picks the code page by font.
 */
#include "ui/text/text_transcript.h"

#include "platform/host/cp1252.h"
#include "platform/font/codepage.h"
#include "platform/host/session.h"
#include "ui/text/text_device.h"

namespace zintar::ui::text {
namespace {

// Byte 0xC4, for example, is a horizontal box line in the OEM font but Ä in the others.
char32_t glyph_of(uint8_t c, int font) {
  return font == kOemGridFont ? platform::font::cp437_to_unicode(c) : platform::cp1252_to_unicode(c);
}

}  // namespace

std::string cells_to_utf8(const uint8_t* chars, int count, int font) {
  std::string out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) platform::append_utf8(out, glyph_of(chars[k], font));
  return out;
}

// Takes a font per cell, so one row can mix both code pages; `fonts` needs `count` entries.
std::string cells_to_utf8(const uint8_t* chars, const uint8_t* fonts, int count) {
  std::string out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) platform::append_utf8(out, glyph_of(chars[k], fonts[k]));
  return out;
}

void report_text(int row, int column, const uint8_t* chars, int count, int font) {
  platform::Transcript& t = platform::session().transcript;
  // Tested before converting, so a run without a transcript skips that work; an empty run emits no
  // line.
  if (!t.active() || count <= 0) return;
  t.emit(platform::JsonLine("text")
             .num("row", row)
             .num("col", column)
             .utf8("text", cells_to_utf8(chars, count, font)));
}

}  // namespace zintar::ui::text
