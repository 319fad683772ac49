// Pure functions: built-in functions whose value follows from the numeric registers their
// arguments leave, and which read the same arguments with the same separators whatever the
// values are. A call of one, with arguments that are noted variables, number literals or
// calls of pure functions again, reads the same tree every time its line runs, so the
// evaluator can run it from a decoded form of the line (see core/line_cache.h). The text
// path runs the same pure function after reading the arguments itself.
#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"

namespace zintar::core {

// One argument of a pure function, as its reading leaves the numeric registers, or the
// function's result. `slot` is 1 + the parameter slot whose text a result leaves in
// StringResult, 0 when it leaves StringResult as the last argument left it. Plain data of
// 16 bytes without initializers, so that the evaluator's values cost nothing to set up and
// little to move: whoever makes an operand sets every field.
struct Operand {
  double f;
  int32_t l;
  int16_t i;
  uint8_t kind;
  uint8_t slot;
};

// The registers a numeric result leaves after the dispatcher's completion rule: IntResult
// follows LongResult, and FloatResult does too unless the result is a float.
inline Operand numeric_result(int32_t l, double f, uint8_t kind) {
  return Operand{kind == kFloat ? f : static_cast<double>(l), l, static_cast<int16_t>(l), kind, 0};
}

// Computes the result from the arguments; false when the function would report something
// (an error, a value the six-byte real cannot hold): then the text path runs it and reports.
using PureFunction = bool (*)(const Operand* in, Operand& out);

struct PureEntry {
  PureFunction fn = nullptr;
  uint8_t arity = 0;
  bool sets_text = false;  // the result leaves StringResult (Operand::slot)
};

// The pure functions by token. The function dispatcher registers them beside the text-path
// functions and clears a token's entry whenever another function takes the token.
void register_pure_function(uint8_t token, PureEntry entry);
void clear_pure_functions();
const PureEntry& pure_function(uint8_t token);

}  // namespace zintar::core
