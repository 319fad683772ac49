// Upper and lower case with the ANSI letter mapping: a-z and the accented letters of the
// Windows character set; ß, ÷, ÿ and × have no counterpart and stay.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

template <uint8_t (*Map)(uint8_t)>
void map_case() {
  core::read_param(')', core::kAny);
  core::Registers& R = result();
  for (int i = 0; i < R.s.size(); ++i) R.s[i] = Map(R.s[i]);
  R.kind = core::kString;
}

}  // namespace

void register_string_case() {
  register_function(fn::UPPER_S, map_case<ansi_upper>);
  register_function(fn::LOWER_S, map_case<ansi_lower>);
}

}  // namespace zintar::functions
