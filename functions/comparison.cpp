// The number comparisons. Both operands pass through the six-byte real and their difference
// is taken in extended precision, so values that differ only beyond its 39-bit fraction are
// equal (the sum 0.1 + 0.2 equals 0.3). The result is 1 or 0 in LongResult and FloatResult.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

enum class Test { Unequal, Equal, Greater, Less };

template <Test T>
bool compare(const Operand* in, Operand& r) {
  long double a, b;
  if (core::integral_operands(in)) {  // the difference is exact either way
    a = in[0].l;
    b = in[1].l;
  } else if (!real48_operands(in, a, b)) {
    return false;
  }
  long double d = a - b;
  bool yes = T == Test::Unequal ? d != 0 : T == Test::Equal ? d == 0 : T == Test::Greater ? d > 0 : d < 0;
  r = numeric_result(yes ? 1 : 0, 0, core::kInt);
  return true;
}

}  // namespace

void register_comparisons() {
  register_pure<2, compare<Test::Unequal>, operand_too_large>(fn::NE);
  register_pure<2, compare<Test::Equal>, operand_too_large>(fn::EQ);
  register_pure<2, compare<Test::Greater>, operand_too_large>(fn::GT);
  register_pure<2, compare<Test::Less>, operand_too_large>(fn::LT);
}

}  // namespace zintar::functions
