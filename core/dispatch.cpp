#include "core/dispatch.h"

#include <array>

#include "core/state.h"
#include "core/tokens.h"
#include "core/unbuilt.h"

namespace zintar::core {

std::array<Handler, 256> g_command_table{};

namespace {

std::array<Handler, 256>& g_table = g_command_table;

// A command of the language whose unit this build does not have yet: reported once, then
// the line counts as done.
void not_yet() {
  report_unbuilt(Unbuilt::Command, g_core.token);
}

void fill_defaults() {
  g_table.fill(nullptr);
  reset_unbuilt(Unbuilt::Command);
  for (int i = 0; i < kCommandTokenCount; ++i) g_table[kCommandTokens[i].token] = &not_yet;
}

struct Init {
  Init() { fill_defaults(); }
} g_init;

}  // namespace

void register_command(uint8_t token, Handler h) { g_table[token] = h; }
bool command_built(uint8_t token) { return g_table[token] && g_table[token] != &not_yet; }
void reset_command_table() { fill_defaults(); }

}  // namespace zintar::core
