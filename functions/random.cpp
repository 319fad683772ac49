// The random-number generator and the command that seeds it from the clock. The generator
// is the linear congruence seed * 134775813 + 1 (mod 2^32); a result in 0..n-1 is the high
// half of seed * n, so the first numbers of every run are the same until the program seeds.
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/clock.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"
#include "functions/state.h"

namespace zintar::functions {
namespace {

// The range is the low 16 bits of LongResult, unsigned; 0 gives 0. FloatResult holds the
// result read as a signed 16-bit number.
void fn_rnd() {
  auto range = static_cast<uint16_t>(read_number(')').l);
  uint32_t& seed = g_functions.random_seed;
  seed = seed * 134775813u + 1u;
  auto r = static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
  set_result(static_cast<int32_t>(r), static_cast<int16_t>(r), core::kFloat);
}

// Low 16 bits: hours * 256 + minutes; high 16 bits: seconds * 256 + hundredths.
void cmd_randomize() {
  ClockReading t = read_clock();
  uint32_t low = static_cast<uint32_t>(t.hour) * 256u + static_cast<uint32_t>(t.minute);
  uint32_t high = static_cast<uint32_t>(t.second) * 256u + static_cast<uint32_t>(t.hundredths);
  g_functions.random_seed = (high << 16) | (low & 0xFFFFu);
}

}  // namespace

void register_random() {
  register_function(fn::RND, fn_rnd);
  core::register_command(cmd::RANDOMIZE, cmd_randomize);
}

}  // namespace zintar::functions
