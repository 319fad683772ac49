// The interpreter core as the other units see it: reading a command's or a function's
// arguments, leaving a result, and the few loop registers a command may look at or change.
// Units outside core/ use this header (and core/args.h, core/errors.h) instead of the
// core's state.
#pragma once

#include <cstdint>

#include "core/args.h"
#include "core/state.h"
#include "core/text.h"

namespace zintar::core {

// ---- Arguments ----
// The unconsumed rest of the current argument text (ReadParameter consumes it from the left).
inline ArgText& args() { return g_core.args; }
// True when nothing is left of the argument text.
inline bool args_empty() { return g_core.args.empty(); }
// The separator that ended the argument just read (' ' at the end of the text), and whether
// it was the last of a parameter list.
inline uint8_t last_separator() { return g_core.reg.last_sep; }
inline bool list_ended() { return g_core.reg.list_end; }
// A reader of its own (the table language's expressions) records the separator it stopped at.
inline void set_last_separator(uint8_t sep) { g_core.reg.last_sep = sep; }
// A parameter list starts: the list-ended flag is cleared before its first argument.
inline void begin_list() { g_core.reg.list_end = false; }

// ---- Results: the four registers and the value kind ----
inline const Registers& result() { return g_core.reg; }
inline int16_t result_int() { return g_core.reg.i; }
inline int32_t result_long() { return g_core.reg.l; }
inline double result_float() { return g_core.reg.f; }
inline const Text& result_text() { return g_core.reg.s; }
inline uint8_t result_kind() { return g_core.reg.kind; }
// The registers themselves, for a function or system variable that leaves a result the
// setters below do not describe (its own mix of IntResult, LongResult and the kind).
inline Registers& registers() { return g_core.reg; }

// A result whose value lives in LongResult (kinds kInt and kLong): the completion rule of the
// function dispatcher derives IntResult and FloatResult from it.
inline void set_long_result(int32_t l, uint8_t kind = kLong) {
  g_core.reg.l = l;
  g_core.reg.kind = kind;
}
// LongResult and FloatResult of a float result.
inline void set_float_result(int32_t l, double f) {
  g_core.reg.l = l;
  g_core.reg.f = f;
  g_core.reg.kind = kFloat;
}
// IntResult alone: what a system-variable reader gives (the evaluator completes the other
// registers from it), or an INPUT register read back.
inline void set_int_result(int16_t i) { g_core.reg.i = i; }
// The other registers alone, for system variables that give INPUT's last values back.
inline void set_long_register(int32_t l) { g_core.reg.l = l; }
inline void set_float_register(double f) { g_core.reg.f = f; }
inline void set_text_register(const Text& s) { g_core.reg.s = s; }
// A text result (kind kString); the numeric registers stay as the last argument left them.
inline void set_text_result(const Text& t) {
  g_core.reg.s = t;
  g_core.reg.kind = kString;
}

// ---- Variables: the newest one of a name (its type character last), null when none ----
inline Text* find_string_var(const uint8_t* name, int n) { return g_core.strings.find(name, n); }
inline int16_t* find_int_var(const uint8_t* name, int n) { return g_core.ints.find(name, n); }
inline int32_t* find_long_var(const uint8_t* name, int n) { return g_core.longs.find(name, n); }
inline double* find_float_var(const uint8_t* name, int n) { return g_core.floats.find(name, n); }

// ---- The line being run ----
inline uint8_t current_token() { return g_core.token; }
// Ends the run after the current line (the end commands).
inline void stop_run() { g_core.stop = true; }

// ---- The program and the calls in progress (the function dispatcher) ----
inline int line_count() { return g_core.line_count; }
// Program line n (1..line_count()): its command token and argument text.
inline const Text& program_line(int n) { return g_core.lines[static_cast<size_t>(n)]; }
// Parameter slot n (0..8) of the procedure or user function being run.
inline ParamSlot& param_slot(int n) { return g_core.slots[static_cast<size_t>(n)]; }
// Function calls in progress; the dispatcher limits their nesting.
inline int& call_depth() { return g_core.call_depth; }

// ---- Arrays and area memory (the functions that read them) ----
inline const Array<int16_t>& int_array() { return g_core.int_array; }
inline const Array<int32_t>& long_array() { return g_core.long_array; }
inline const Array<double>& float_array() { return g_core.float_array; }
inline const Array<Text>& string_array() { return g_core.string_array; }
// The area variable of that name (with its "#"), or nullptr when none is declared.
inline const AreaVar* find_area(const Text& name) { return g_core.areas.find(name.data(), name.size()); }
// The bytes of an area block, nullptr for block 0 or a released one.
inline const uint8_t* area_bytes(uint16_t block) { return block ? g_core.area_memory.data(block) : nullptr; }
// The scramble pattern of the last SCRAMBLE command (empty: none).
inline const Text& scramble_pattern() { return g_core.scramble_pattern; }

// ---- Registers the user interface shares with the program ----
// The last command code: a menu item's identifier or a control's negated identifier.
inline int16_t last_command_code() { return g_core.last_command_code; }
inline void set_last_command_code(int16_t code) { g_core.last_command_code = code; }

// ---- Settings the program makes ----
inline int16_t error_mode() { return g_core.errors.mode; }
inline const ErrorState& error_state() { return g_core.errors; }
// The error registers the error system variables read and clear.
inline ErrorState& error_registers() { return g_core.errors; }
inline NumberFormat& number_format() { return g_core.format; }

// The command line as the program sees it: parameter 0 is the runtime, 1.. the program's.
inline const std::vector<Text>& program_params() { return g_core.params; }

}  // namespace zintar::core
