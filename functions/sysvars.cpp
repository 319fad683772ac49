#include "functions/sysvars.h"

#include <array>
#include <cstdio>

#include "core/errors.h"
#include "core/numtext.h"
#include "core/state.h"
#include "core/tokens.h"
#include "platform/host/session.h"

namespace zintar::functions {
namespace {

using core::g_core;

std::array<SysvarReader, 256> g_table{};
std::array<bool, 256> g_reported{};

// A system variable of the language whose owner is not in this build yet: said once, and
// it reads 0.
void not_yet(uint8_t token) {
  if (g_reported[token]) return;
  g_reported[token] = true;
  const TokenInfo* info = sysvar_info(token);
  const char* name = info ? info->mnemonic.data() : "?";
  std::fprintf(stderr, "zintar: line %d: system variable %s (%d) is not available in this build yet\n",
               g_core.line_counter, name, token);
  auto& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("unimplemented").num("sysvar", token).utf8("name", name).num("line", g_core.line_counter));
}

}  // namespace

void register_sysvar(uint8_t token, SysvarReader r) { g_table[token] = r; }
void reset_sysvar_table() {
  g_table.fill(nullptr);
  g_reported.fill(false);
}

void read_sysvar() {
  core::Registers& R = g_core.reg;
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
    not_yet(token);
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
  if (R.l == 0) R.l = R.i;
  if (R.i == 0) R.i = static_cast<int16_t>(R.l);
  if (R.f == 0.0) R.f = R.l;
  if (!matched) core::runtime_error(100);
}

}  // namespace zintar::functions
