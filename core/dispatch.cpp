#include "core/dispatch.h"

#include <array>
#include <cstdio>

#include "core/state.h"
#include "core/tokens.h"
#include "platform/host/session.h"

namespace zintar::core {
namespace {

std::array<Handler, 256> g_table{};
std::array<bool, 256> g_reported{};

// A command of the language whose subsystem this build does not have yet: said once per
// token on standard error and in the transcript, then the line counts as done.
void not_yet() {
  CoreState& c = g_core;
  uint8_t t = c.token;
  if (!g_reported[t]) {
    g_reported[t] = true;
    const TokenInfo* info = command_info(t);
    const char* name = info ? info->mnemonic.data() : "?";
    std::fprintf(stderr, "zintar: line %d: %s (command %d) is not available in this build yet\n",
                 c.line_counter, name, t);
    auto& tr = platform::session().transcript;
    if (tr.active())
      tr.emit(platform::JsonLine("unimplemented").num("token", t).utf8("name", name).num("line", c.line_counter));
  }
  c.handled = true;
}

void fill_defaults() {
  g_table.fill(nullptr);
  g_reported.fill(false);
  for (int i = 0; i < kCommandTokenCount; ++i) g_table[kCommandTokens[i].token] = &not_yet;
}

struct Init {
  Init() { fill_defaults(); }
} g_init;

}  // namespace

void register_command(uint8_t token, Handler h) { g_table[token] = h; }
Handler command_handler(uint8_t token) { return g_table[token]; }
bool command_built(uint8_t token) { return g_table[token] && g_table[token] != &not_yet; }
void reset_command_table() { fill_defaults(); }

}  // namespace zintar::core
