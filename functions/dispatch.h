// The function dispatcher: @ followed by a function token. Built-in functions are found in a
// table indexed by token; any other token calls a user function defined on a definition
// line.
#pragma once

#include <cstdint>

namespace zintar::functions {

// A built-in function reads its arguments through ReadParameter and leaves its value in the
// result registers with its value kind. The dispatcher applies the completion rule after it.
using Function = void (*)();

void register_function(uint8_t token, Function f);
bool function_built(uint8_t token);
void reset_function_table();

// Evaluates the call of `token`; the argument text stands after the token.
void call_function(uint8_t token);

// Function calls nest through the host's stack (reader, dispatcher, function, reader ...),
// and a user function whose body calls itself nests without end. Nesting deeper than this
// ends the program through the internal-fault path (fault 202, stack overflow). A program
// line of 255 characters nests at most about 125 calls by itself.
constexpr int kMaxCallDepth = 500;

// Reading the argument list: the separator after argument i of n ("," between, ")" last).
inline uint8_t arg_sep(int i, int n) { return i < n ? ',' : ')'; }

}  // namespace zintar::functions
