// Helpers of the font tests: Windows-1252 literals, glyph inspection and reference images.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/font/font.h"

namespace zintar::platform::font::testing {

// The Windows-1252 bytes of a UTF-8 literal.
std::string cp1252(const char* utf8);

// Number of inked pixels.
int ink(const Glyph& g);

// The inked pixels as "x,y" positions relative to the pen on the baseline, so that glyphs
// with different mask boxes compare by what they draw.
std::vector<std::pair<int, int>> ink_points(const Glyph& g);

bool ink_at(const Glyph& g, int x, int y);  // x, y relative to the mask's top-left corner

// The mask as a plain PGM picture: white outside, light grey background cells, black ink.
std::string to_pgm(const TextMask& m);

// Compares a rendering with tests/fonts/reference/NAME.pgm. On a difference the rendering
// is written to the build tree's tests/fonts/actual/NAME.pgm for inspection, and with
// ZINTAR_UPDATE_REFERENCES=1 it replaces the reference.
::testing::AssertionResult matches_reference(const TextMask& m, const std::string& name);

}  // namespace zintar::platform::font::testing
