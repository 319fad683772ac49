// The interpreter in the test's own process: a fresh runtime with the functions installed,
// and program lines run through the interpreter's own line step (single-line conditionals,
// the handler, the procedure fallback), so that in-process tests see what a run sees.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"

namespace zintar::test {

// Services, command table and core state reset; the core's commands and the function
// dispatcher with the system variables installed; no program.
void fresh_runtime();

// Adds `record` (command token and argument bytes) as the program's next line and runs it
// through core::run_line. A halt propagates as core::HaltSignal.
void run_record(const Text& record);
// The same for a command token and its argument text.
void run_command(uint8_t token, const std::string& args);

// Assembles `listing` and runs its lines one after another, each appended and run as it
// comes (jumps move the line counter but the next listing line runs next). False when the
// listing does not assemble (the test fails) or a line halted the program.
bool run_in_process(const std::string& listing);

}  // namespace zintar::test
