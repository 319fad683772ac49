// The number comparisons. Both operands pass through the six-byte real and their difference
// is taken in extended precision, so values that differ only beyond its 39-bit fraction are
// equal (the sum 0.1 + 0.2 equals 0.3). The result is 1 or 0 in LongResult and FloatResult.
#include "core/real48.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

enum class Test { Unequal, Equal, Greater, Less };

template <Test T>
void compare() {
  double a = read_number(',').f;
  double b = read_number(')').f;
  long double d = static_cast<long double>(core::to_real48(a)) - core::to_real48(b);
  bool r = T == Test::Unequal ? d != 0 : T == Test::Equal ? d == 0 : T == Test::Greater ? d > 0 : d < 0;
  set_result(r ? 1 : 0, r ? 1.0 : 0.0, core::kInt);
}

}  // namespace

void register_comparisons() {
  register_function(fn::NE, compare<Test::Unequal>);
  register_function(fn::EQ, compare<Test::Equal>);
  register_function(fn::GT, compare<Test::Greater>);
  register_function(fn::LT, compare<Test::Less>);
}

}  // namespace zintar::functions
