// Scramble text: the two highest bits of each character are mixed with the scramble
// pattern, which the scramble-pattern command sets. The first character pairs with the last
// pattern character; scrambling twice with the same pattern gives the text back.
#include "core/api.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_scramble() {
  core::read_param(')', core::kWantString);
  core::Registers& R = result();
  const Text& pattern = core::scramble_pattern();
  R.kind = core::kString;
  if (pattern.empty()) return;
  // The pattern holds 255 characters: text position i (1-based) pairs with pattern
  // position 256 - i.
  for (int i = 1; i <= R.s.size() && i <= pattern.size(); ++i) {
    uint8_t c = R.s[i - 1];
    uint8_t m = pattern[pattern.size() - i];
    R.s[i - 1] = static_cast<uint8_t>((c & 0x3F) | ((c & 0xC0) ^ (m & 0xC0)));
  }
}

}  // namespace

void register_scramble() { register_function(fn::SCRAMBLE_S, fn_scramble); }

}  // namespace zintar::functions
