// The system-variable evaluator: a type character followed by a system-variable token.
#pragma once

#include <cstdint>

namespace zintar::functions {

// A reader sets the register its token names (and, where the table says so, the value kind
// or a reset of its source). The evaluator clears the numeric registers before it and
// completes them after it.
using SysvarReader = void (*)();

void register_sysvar(uint8_t token, SysvarReader r);
void reset_sysvar_table();

// Evaluates the system variable whose argument text (type character, token) stands in
// StringResult.
void read_sysvar();

}  // namespace zintar::functions
