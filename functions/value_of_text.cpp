// Value of text: the argument's StringResult read as a long (decimal or $ and hexadecimal)
// and as a real number, without any report when it is neither. A text with a "." gives a
// float (value kind 4), any other a long (kind 3), whose completion replaces FloatResult by
// LongResult, so "1E5" yields 0 everywhere.
#include <cstring>

#include "core/numtext.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_val() {
  core::read_param(')', core::kAny);
  core::Registers& R = result();
  const Text& s = R.s;
  bool point = std::memchr(s.data(), '.', s.size()) != nullptr;
  double f;
  core::text_to_float(s, f);
  set_result(core::text_to_long(s), f, point ? core::kFloat : core::kLong);
}

}  // namespace

void register_value_of_text() { register_function(fn::VAL, fn_val); }

}  // namespace zintar::functions
