// Replace all: every occurrence of the search text replaced, replacements never rescanned.
// The argument reader uses the same routine for the escapes of string literals.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_replace() {
  Text text = read_text(',');
  Text what = read_text(',', core::kWantString);
  const Text& with = read_text(')', core::kWantString);
  set_text_result(replace_all(text, what, with));
}

}  // namespace

void register_replace() { register_function(fn::REPLACE_S, fn_replace); }

}  // namespace zintar::functions
