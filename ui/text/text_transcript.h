// How text output shows in the transcript and the text dump: characters in UTF-8, read in
// the character set of the grid font that draws them (code page 437 for the OEM font,
// Windows-1252 for the others).
#pragma once

#include <cstdint>
#include <string>

namespace zintar::ui::text {

std::string cells_to_utf8(const uint8_t* chars, int count, int font);
std::string cells_to_utf8(const uint8_t* chars, const uint8_t* fonts, int count);

// {"type":"text","row":R,"col":C,"text":...} for characters written to the grid, with the
// 1-based cell of the first; nothing when no transcript is written.
void report_text(int row, int column, const uint8_t* chars, int count, int font);

}  // namespace zintar::ui::text
