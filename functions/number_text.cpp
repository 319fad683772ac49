// Number to text: a float argument with the width and decimals settings, any other with the
// width setting from its LongResult (for a text, the long value the reader left).
#include "core/numtext.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_str() {
  core::read_param(')', core::kAny);
  core::Registers& R = result();
  set_text_result(R.kind == core::kFloat ? core::float_as_text(R.f) : core::long_as_text(R.l));
}

}  // namespace

void register_number_text() { register_function(fn::STR_S, fn_str); }

}  // namespace zintar::functions
