// The interpreter procedure: loader, run-state reset, the main loop, the common ending.
#pragma once

namespace zintar::core {

// Registers the commands of the interpreter core itself (control flow, variables, the end
// command, the error mode, the statement call, the scramble pattern).
void register_core_commands();

// Resets the run state (after the loader, before the first line).
void reset_run_state();

// Runs lines until the last one has run or the stop flag is set.
void run_loop();

// Loader, run-state reset, main loop, common ending. Ends by halting (HaltSignal).
[[noreturn]] void interpreter();

}  // namespace zintar::core
