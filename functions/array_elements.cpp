// Reading the elements of the four arrays. An index outside 0..bound (every index while
// the array is not dimensioned, bound -1) is reported with message 207 and the bound as
// detail; for the numeric arrays StringResult holds the bound as text afterwards.
#include "core/api.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/real48.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

// The index, or -1 after message 207 (error mode -1; the result is then 0 or empty).
template <typename T>
int element_index(const core::Array<T>& a, uint8_t kind) {
  int16_t index = read_number(')').i;
  core::Registers& R = result();
  R.kind = kind;
  R.s = core::long_to_text(a.bound, 0);
  if (index < 0 || index > a.bound) {
    R.i = 0;
    R.l = 0;
    R.f = 0.0;
    Text detail = R.s;
    if (kind == core::kString) R.s.clear();
    core::runtime_error(207, detail);
    return -1;
  }
  return index;
}

void fn_int_element() {
  int k = element_index(core::int_array(), core::kInt);
  if (k >= 0) set_long_result(core::int_array().elements[k], core::kInt);
}

void fn_long_element() {
  int k = element_index(core::long_array(), core::kLong);
  if (k >= 0) set_long_result(core::long_array().elements[k], core::kLong);
}

void fn_float_element() {
  int k = element_index(core::float_array(), core::kFloat);
  if (k < 0) return;
  double v = core::float_array().elements[k];
  set_result(core::long_trunc(v), v, core::kFloat);
}

void fn_string_element() {
  int k = element_index(core::string_array(), core::kString);
  if (k >= 0) set_text_result(core::string_array().elements[k]);
}

}  // namespace

void register_array_elements() {
  register_function(fn::ARR_I, fn_int_element);
  register_function(fn::ARR_L, fn_long_element);
  register_function(fn::ARR_F, fn_float_element);
  register_function(fn::ARR_S, fn_string_element);
}

}  // namespace zintar::functions
