// Packed colour: red + 32 * green + 1024 * blue, five bits each, computed in 16 bits.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

// A component above 31 counts as 31; the components are integers (IntResult) and must be
// numbers.
int clamp_component(int16_t c) { return c > 31 ? 31 : c; }

void fn_rgb() {
  int r = clamp_component(read_number(',', core::kWantNumber).i);
  int g = clamp_component(read_number(',', core::kWantNumber).i);
  int b = clamp_component(read_number(')', core::kWantNumber).i);
  auto packed = static_cast<int16_t>(static_cast<uint16_t>(r + 32 * g + 1024 * b));
  set_long_result(packed, core::kInt);
}

}  // namespace

void register_colour() { register_function(fn::RGB, fn_rgb); }

}  // namespace zintar::functions
