/*
 * Reports a token that has no implementation, once per kind and token until reset_unbuilt clears
 * that kind. The message goes to standard error, and also to the session's transcript when one is
 * active.
 */
#include "core/unbuilt.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/state.h"
#include "core/tokens.h"
#include "platform/host/session.h"

namespace zintar::core {
namespace {

struct KindInfo {
  const TokenInfo* (*info)(uint8_t);
  const char* key;  // the transcript's field for the token
};

// Indexed by the value of Unbuilt, so the rows must stay in the order of its enumerators.
constexpr KindInfo kKinds[] = {
    {&command_info, "token"},
    {&function_info, "function"},
    {&sysvar_info, "sysvar"},
};

std::array<std::array<bool, 256>, 3> g_reported{};

// A function named ADD with token 129 reads "@ADD( (function 129)".
std::string describe(Unbuilt kind, const char* name, uint8_t token) {
  std::string n = name, t = std::to_string(token);
  switch (kind) {
    case Unbuilt::Command: return n + " (command " + t + ")";
    case Unbuilt::Function: return "@" + n + "( (function " + t + ")";
    case Unbuilt::Sysvar: return "system variable " + n + " (" + t + ")";
  }
  return n;
}

}  // namespace

void report_unbuilt(Unbuilt kind, uint8_t token) {
  auto k = static_cast<size_t>(kind);
  if (g_reported[k][token]) return;
  g_reported[k][token] = true;
  const TokenInfo* info = kKinds[k].info(token);
  // The name is used as a C string from here on, so a mnemonic must end in a NUL, as string
  // literals do.
  const char* name = info ? info->mnemonic.data() : "?";
  int line = g_core.line_counter;
  std::fprintf(stderr, "zintar: line %d: %s is not available in this build yet\n", line,
               describe(kind, name, token).c_str());
  auto& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("unimplemented").num(kKinds[k].key, token).utf8("name", name).num("line", line));
}

void reset_unbuilt(Unbuilt kind) { g_reported[static_cast<size_t>(kind)].fill(false); }

}  // namespace zintar::core
