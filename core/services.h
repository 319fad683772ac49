// What the interpreter core needs from the other subsystems, as plain function pointers
// that each subsystem sets when it installs itself. Every pointer has a safe default, so
// the core runs on its own (and in unit tests) with nothing installed.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::core {

enum class EndPhase {
  ReleaseDrawing,  // drawing resources, the bitmap context, loaded libraries
  ReleaseMemory,   // lists, tables, channel buffers
  DestroyWindow,   // the main window and its contexts
  Count,
};

struct Services {
  // The message pump, called after every program line.
  void (*pump)() = nullptr;
  // Makes the mouse pointer visible (error boxes must be usable).
  void (*show_pointer)() = nullptr;
  // Ends an open print job; true if one was open.
  bool (*end_print_job)() = nullptr;
  // The main window handle (owner of error boxes), 0 when there is none.
  uint16_t (*main_window)() = nullptr;
  // Invalidates and updates the whole main window.
  void (*repaint_main_window)() = nullptr;
  // The function dispatcher: evaluates the call whose token is given; the argument text
  // stands after the token.
  void (*call_function)(uint8_t token) = nullptr;
  // The system-variable evaluator: StringResult holds the argument (type character, token).
  void (*read_sysvar)() = nullptr;
  // The file-open dialog of the loader: true and the chosen path, or false when cancelled.
  bool (*choose_program_file)(const Text& title, const Text& filter, Text& path) = nullptr;
  // Called before every line when --trace is on.
  void (*trace_line)(int line, const Text& text) = nullptr;
  // Called when a run-time error stops the program, before its box: the message number and
  // the line of the position text.
  void (*error_stopped)(int number, int line) = nullptr;
  // Writes a text and a line end to the main window's text output (creating the window if
  // need be), as PRINT does.
  void (*write_output_line)(const Text& line) = nullptr;
  // Appends a text to the element list; false when the list is full.
  bool (*add_list_element)(const Text& element) = nullptr;
};

extern Services g_services;

// Hooks that run at the start of every run, after the loader, in installation order.
using RunHook = void (*)();
void add_run_start_hook(RunHook h);
void run_start_hooks();

// Steps of the common ending, run phase by phase in installation order.
using EndingHook = void (*)(bool after_error);
void add_ending_hook(EndPhase phase, EndingHook h);
void run_ending_hooks(EndPhase phase, bool after_error);

// Forgets every hook and resets the services (between runs in tests).
void reset_services();

}  // namespace zintar::core
