// ReadParameter: cuts the next argument off the argument text, evaluates it and leaves the
// value in the four result registers with its value kind.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "core/text.h"

namespace zintar::core {

// `sep` is ' ' (the whole rest), 'p' (parameter-list mode: "," or ";") or the character that
// ends the argument outside quotes and parentheses. `wanted` is a Wanted kind.
void read_param(uint8_t sep, uint8_t wanted = kAny);

// Shorthands that read one argument and return the register a caller needs.
int16_t read_int(uint8_t sep);
int32_t read_long(uint8_t sep);
double read_float(uint8_t sep);
Text read_string(uint8_t sep, uint8_t wanted = kWantString);

// Replaces the four escapes of string literals (\n, \a, \t, \.) in order, each without
// rescanning what it inserted.
Text apply_escapes(const Text& t);

}  // namespace zintar::core
