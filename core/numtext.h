// Conversions between numbers and texts as the argument reader and the output commands
// make them.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::core {

// Integer value of a text: leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits, and nothing after them; the value must fit in 32 bits. Otherwise
// `ok` is false and the value 0.
int32_t text_to_long(const uint8_t* p, int n, bool* ok = nullptr);
inline int32_t text_to_long(const Text& t, bool* ok = nullptr) { return text_to_long(t.data(), t.size(), ok); }

// Float value of a text: leading blanks, an optional sign, digits with an optional point and
// fraction, an optional exponent, and nothing after. Returns false (value 0.0) otherwise.
bool text_to_float(const uint8_t* p, int n, double& out);
inline bool text_to_float(const Text& t, double& out) { return text_to_float(t.data(), t.size(), out); }

// A long as decimal digits, right-aligned with blanks in a field of `width` (never cut).
Text long_to_text(int32_t v, int width);
// A float in fixed notation with `decimals` digits after the point (rounded), right-aligned
// in `width`; a negative `decimals` selects scientific notation with one digit before the
// point, ten after it and a signed exponent of at least two digits (1.2345678900E+03).
Text float_to_text(double v, int width, int decimals);

// The same written into `out` (the argument reader's registers, without a copy).
void long_to_text(Text& out, int32_t v, int width);
void float_to_text(Text& out, double v, int width, int decimals);

// The same with the width and decimals settings in force.
Text long_as_text(int32_t v);
Text float_as_text(double v);
void long_as_text(Text& out, int32_t v);
void float_as_text(Text& out, double v);

// Position (1-based) of the character s in the text outside double quotes and parentheses,
// 0 when it is not there.
int separator_search(uint8_t s, const uint8_t* p, int n);

}  // namespace zintar::core
