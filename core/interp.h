// The interpreter procedure: loader, run-state reset, the main loop, the common ending.
#pragma once

#include <vector>

#include "core/text.h"

namespace zintar::core {

// Registers the commands of the interpreter core itself (control flow, variables, the end
// command, the error mode, the statement call, the scramble pattern).
void register_core_commands();

// Resets the run state (after the loader, before the first line).
void reset_run_state();

// Runs program line `line` (1..line_count) the way the loop does: the line counter and
// the error position move to it, single-line conditionals are applied, the command's
// handler runs and completes the line, and a token without a handler is a procedure call.
// Tests run their lines through this same step.
void run_line(int line);

// An interpreter without a program, as a test or a benchmark starts from: the services,
// the command table and the core state reset, the core's own commands registered and the
// program empty (line 0 only). The units' installers run after it.
void reset_interpreter();

// Makes `lines` the program's lines 1..n, as the loader leaves them (tests, benchmarks).
void set_program_lines(const std::vector<Text>& lines);

// Makes `params` the command line the program sees (parameter 0 the runtime), as the
// start-up does from the options.
void set_program_params(const std::vector<Text>& params);

// Adds a record (command token and argument text) after the program's last line and
// returns its line number; run_line(n) runs it.
int append_line(const Text& record);

// Runs lines first..last (and no further than the program's end) the way the loop does,
// with the stop flag cleared first; the benchmarks time stretches of a program with it.
void run_lines(int first, int last);

// Whether the line run last counts as handled (it was no procedure call).
bool line_handled();

// Runs lines until the last one has run or the stop flag is set.
void run_loop();

// Loader, run-state reset, main loop, common ending. Ends by halting (HaltSignal).
[[noreturn]] void interpreter();

}  // namespace zintar::core
