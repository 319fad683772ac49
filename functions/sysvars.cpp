/*
 * Runs the reader that a one-byte token selects from a table, and the reader leaves its value in
 * the interpreter's shared registers. A token without a reader reads 0 and is reported as unbuilt
 * when sysvar_info knows it; otherwise a $ text is tried as a number, and error 100 is raised if
 * nothing matched.
 */
#include "functions/sysvars.h"

#include <array>

#include "core/api.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/state.h"
#include "core/tokens.h"
#include "core/unbuilt.h"

namespace zintar::functions {
namespace {

std::array<SysvarReader, 256> g_table{};

}  // namespace

void register_sysvar(uint8_t token, SysvarReader r) { g_table[token] = r; }
void reset_sysvar_table() {
  g_table.fill(nullptr);
  core::reset_unbuilt(core::Unbuilt::Sysvar);
}

void read_sysvar() {
  core::Registers& R = core::registers();
  uint8_t type = R.s.size() >= 1 ? R.s[0] : 0;
  uint8_t token = R.s.size() >= 2 ? R.s[1] : 0;
  R.l = 0;
  R.i = 0;
  R.f = 0.0;
  bool matched = false;
  if (SysvarReader r = g_table[token]) {
    r();
    matched = true;
  } else if (sysvar_info(token)) {
    core::report_unbuilt(core::Unbuilt::Sysvar, token);  // reads 0
    matched = true;
  } else if (type == '$') {
    // Hexadecimal fallback: "$1F" is the number 31.
    bool ok = false;
    int32_t v = core::text_to_long(R.s, &ok);
    if (ok) {
      R.l = v;
      R.i = static_cast<int16_t>(v);
      R.s = core::long_to_text(v, 0);
      matched = true;
    }
  }
  // LongResult is completed first because the other two derive from it: a reader that sets only
  // R.i = 5 ends with 5 in all three.
  if (R.l == 0) R.l = R.i;
  if (R.i == 0) R.i = static_cast<int16_t>(R.l);
  if (R.f == 0.0) R.f = R.l;
  if (!matched) core::runtime_error(100);
}

}  // namespace zintar::functions
