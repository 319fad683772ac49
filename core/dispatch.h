// The command dispatch table: one handler per command token.
#pragma once

#include <array>
#include <cstdint>

namespace zintar::core {

// A command handler reads its arguments through ReadParameter and acts; the dispatcher marks
// the line handled when it returns, on every path (a line is a procedure call only when its
// token has no handler at all).
using Handler = void (*)();

void register_command(uint8_t token, Handler h);
// The handler of a token: a registered one, the "not yet" handler for a token of the
// command table whose subsystem is not built, or nullptr for a token that is no command.
// Inline: the main loop looks the handler up for every line.
extern std::array<Handler, 256> g_command_table;
inline Handler command_handler(uint8_t token) { return g_command_table[token]; }
// True if the token has a handler of its own (not the "not yet" one).
bool command_built(uint8_t token);
// Restores the table to its start: every command token "not yet" built.
void reset_command_table();

}  // namespace zintar::core
