// The runtime's entry: options, session, start-up of the units, the interpreter.
#pragma once

namespace zintar {

// Runs the runtime with a command line; returns the process exit code.
int run_runtime(int argc, char** argv);

// Called after the units are installed, before the interpreter runs (the executable
// uses it to install --trace, which needs the disassembler).
void set_trace_installer(void (*f)());

// The version text of --version.
const char* runtime_version();

}  // namespace zintar
