// The decoded form of program lines. The text of a line never changes once it is loaded, so
// what ReadParameter finds when it cuts an argument off it (where the argument ends, the
// separator, whether it is a string literal, a number literal or a variable name, the
// literal's value, the name upper-cased and hashed) is the same every time the line runs.
// The first run of a line reads it from its text as always and notes each argument it can
// decode; later runs take the note instead of cutting, upper-casing and parsing again. What
// depends on the run (which variable a name finds, its value, StringResult of a number, the
// type check, warnings for undeclared names) is still worked out at every read.
//
// Anything else stays on the text path: function calls (their arguments are decoded one by
// one), string literals with a backslash, number literals with "$" or that warn, system
// variables, area variables, and views that are not the tail of the line being run.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state.h"
#include "core/text.h"

namespace zintar::core {

struct ArgDecode {
  enum Class : uint8_t { kStringLiteral, kNumberLiteral, kVariable };
  // Key: where the argument starts in the line and the separator it was read with.
  int16_t off = 0;
  uint8_t sep = 0;
  // What the cut leaves: the view of the rest (offset and length in the line), the
  // separator register, and whether the cut ended the parameter list.
  int16_t next_off = 0;
  int16_t next_n = 0;
  uint8_t last_sep = ' ';
  bool list_end = false;
  uint8_t cls = kStringLiteral;
  uint8_t kind = kNotSet;  // kind a literal sets, or the variable kind
  int32_t l = 0;           // number literal: LongResult and FloatResult
  double f = 0.0;
  uint32_t hash = 0;       // variable: the hash of its upper-cased name
  Text s;                  // literal: StringResult; variable: the upper-cased name
};

// On unless the runtime was started with --no-line-cache or built with ZINTAR_LINE_CACHE off.
bool line_cache_enabled();
bool line_cache_built_in();  // the build's default
void set_line_cache_enabled(bool on);

// Forgets every decoded line (a new program, a changed line table).
void clear_line_cache();

// Called by the line step: makes `text`, line `line` of the table, the line whose arguments
// are looked up and noted. A decode made for another text of the same line is dropped.
void line_cache_begin(int line, const Text& text);

// The offset of the view in the line being run when it is a tail of that line (it ends where
// the line ends), or -1.
int line_cache_key(const ArgText& a);

// The note for an argument starting at `off` read with `sep`, or nullptr.
const ArgDecode* line_cache_find(int off, uint8_t sep);

// Notes a decoded argument of the line being run.
void line_cache_note(const ArgDecode& d);

// Where the line being run starts (the base of the offsets).
const uint8_t* line_cache_base();

}  // namespace zintar::core
