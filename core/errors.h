// Reporting problems and ending the process: RuntimeError, Warning, the position text,
// the common ending, the halt routine with its exit handlers and the internal-fault path.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::core {

// "Zeile " + the line number right-aligned in 6 characters + " !": the body of every error
// and warning box. Formatted only when a report needs it.
Text position_text();

// Reports an error. Returns only when the error mode is -1; otherwise shows the box and
// runs the common ending.
void runtime_error(int n, const Text& detail = Text());
// Reports a recoverable problem; returns unless the error mode makes it an error or the
// user chooses Cancel.
void warning(int n, const Text& detail = Text());
// The same with the whole text composed by the caller, for reports whose number has no text
// of its own in the message table.
void runtime_error_text(int n, const Text& text);
void warning_text(int n, const Text& text);

// How many errors and warnings were reported so far (whatever the error mode made of them):
// a reader that watches a stretch of evaluation tells from it whether anything was reported.
uint32_t report_count();

// Thrown by halt() to unwind to the entry point, which ends the process with `code`.
// Nothing catches it on the way: it is the process ending, not an error.
struct HaltSignal {
  int code;
};

// An exit handler runs when the process halts, the most recently installed first.
// `fault` is true for an internal fault.
using ExitHandler = void (*)(int code, bool fault);
void add_exit_handler(ExitHandler h);
// Called from inside an exit handler: runs the handlers installed before it now (they run
// only once), so a handler can chain to them before it does something that takes long.
void run_remaining_exit_handlers(int code, bool fault);

// Runs the exit handlers and ends the process with the exit code.
[[noreturn]] void halt(int code);
// The fault path: exit handlers, then the system-modal box "Runtime error NNN at SSSS:OOOO.",
// then the process ends with the fault number as exit code.
[[noreturn]] void internal_fault(int code);
// Releases everything of the run and ends the process with exit code 0.
[[noreturn]] void common_ending(bool after_error);

// The fault box text for a fault number and a code address.
Text fault_text(int code, uint16_t segment, uint16_t offset);

}  // namespace zintar::core
