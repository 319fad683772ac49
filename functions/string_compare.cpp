// The text comparisons: byte by byte on the unsigned codes, a prefix is the lower text. The
// written forms are compared, so the numbers 1.0 and 1 are different texts.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

enum class Test { Equal, Unequal, Less, Greater };

template <Test T>
void compare_texts() {
  Text a = read_text(',');
  int c = compare(a, read_text(')'));
  bool r = T == Test::Equal ? c == 0 : T == Test::Unequal ? c != 0 : T == Test::Less ? c < 0 : c > 0;
  set_result(r ? 1 : 0, r ? 1.0 : 0.0, core::kInt);
}

}  // namespace

void register_string_comparisons() {
  register_function(fn::SEQ, compare_texts<Test::Equal>);
  register_function(fn::SNE, compare_texts<Test::Unequal>);
  register_function(fn::SLT, compare_texts<Test::Less>);
  register_function(fn::SGT, compare_texts<Test::Greater>);
}

}  // namespace zintar::functions
