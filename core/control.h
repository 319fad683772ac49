// Control flow and procedures.
#pragma once

#include <cstdint>

namespace zintar::core {

void register_control_commands();

struct LineDecode;
// Gives a WHILE, WHILENOT, IF or IFNOT line whose condition is a call noted as a whole its
// line program; false when its notes do not allow one.
bool find_condition_program(LineDecode& d, uint8_t token);

// The single-line conditionals, run by the loop before dispatch: reads the condition up to
// ":", and either makes the command behind it the line's command or marks the line done.
void single_line_conditional(bool run_when);

// A line whose token no handler claimed: a call of the procedure whose head line number
// stands in the first two bytes of the argument text.
void procedure_call();

}  // namespace zintar::core
