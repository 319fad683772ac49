// ANSI to OEM and back. The text goes to the conversion as a zero-terminated string, so the
// result ends before the first character of code 0.
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"
#include "platform/host/cp437.h"

namespace zintar::functions {
namespace {

template <uint8_t (*Convert)(uint8_t)>
void convert() {
  core::read_param(')', core::kWantString);
  core::Registers& R = result();
  int n = 0;
  while (n < R.s.size() && R.s[n] != 0) {
    R.s[n] = Convert(R.s[n]);
    ++n;
  }
  R.s.resize(n);
  R.kind = core::kString;
}

}  // namespace

void register_oem_conversion() {
  register_function(fn::ANSITOOEM_S, convert<platform::ansi_to_oem>);
  register_function(fn::OEMTOANSI_S, convert<platform::oem_to_ansi>);
}

}  // namespace zintar::functions
