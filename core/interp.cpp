#include "core/interp.h"

#include "core/args.h"
#include "core/control.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/line_cache.h"
#include "core/loader.h"
#include "core/services.h"
#include "core/state.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "platform/base/pump_gate.h"

namespace zintar::core {
namespace {

// Token 64: a function called for its effect; the argument text holds "@", the function
// token and its arguments.
void cmd_eval() {
  read_param(' ', kAny);
}

void cmd_end() {
  g_core.stop = true;
}

void cmd_error_mode() {
  g_core.errors.mode = read_int(' ');
}

// The scramble pattern: each character c of the argument becomes (c mod 4) * 64, and the
// result is repeated until it holds 255 characters.
void cmd_scramble() {
  Text arg = read_string(' ', kWantFileName);
  Text& pat = g_core.scramble_pattern;
  pat.clear();
  if (!arg.empty()) {
    while (pat.size() < Text::kMax)
      for (int i = 0; i < arg.size() && pat.size() < Text::kMax; ++i)
        pat.push_back(static_cast<uint8_t>((arg[i] % 4) * 64));
  }
}

}  // namespace

void register_core_commands() {
  register_control_commands();
  register_variable_commands();
  register_command(cmd::EVAL, cmd_eval);
  register_command(cmd::END, cmd_end);
  register_command(cmd::ERRORMODE, cmd_error_mode);
  register_command(cmd::SCRAMBLE, cmd_scramble);
}

void reset_run_state() {
  CoreState& c = g_core;
  c.line_counter = 0;
  c.ints.count = c.longs.count = c.strings.count = c.floats.count = 0;
  variables_changed();
  c.int_array = {};
  c.long_array = {};
  c.float_array = {};
  c.string_array = {};
  c.scan_nesting = 0;
  c.proc_depth = 0;
  c.while_depth = 0;
  c.format.decimals = 6;
  c.errors = ErrorState{};
  run_start_hooks();
}

namespace {

// How often a line's notes are looked at for a line program after its handler ran: the
// notes of its call are complete after its second or third run.
constexpr uint8_t kProgramTries = 4;

// The commands that can run as line programs.
inline bool has_line_program(uint8_t token) {
  return token == cmd::LET || token == cmd::WHILE || token == cmd::WHILENOT || token == cmd::IF ||
         token == cmd::IFNOT;
}

// After the handler of a line ran: a line program for it when its notes allow one. Only
// while the line's own notes are current (a handler may have run other lines).
[[gnu::noinline]] void find_line_program(LineDecode& d, uint8_t token, const Text& text) {
  if (g_current_line.base != text.data() || d.text != text.data()) return;
  ++d.program_tries;
  if (token == cmd::LET) find_assign_program(d);
  else find_condition_program(d, token);
}

// One line: the line step of the main loop, inlined there; run_line is the same for callers
// outside the loop.
[[gnu::always_inline]] inline void step_line(int line) {
  CoreState& c = g_core;
  c.line_counter = line;
  const Text& text = c.lines[static_cast<size_t>(line)];
  c.handled = false;
  c.pos_line = line;
  if (c.last_command_code == 255) [[unlikely]] c.last_command_code = 254;
  if (g_services.trace_line) [[unlikely]] g_services.trace_line(line, text);
  if (text.empty()) [[unlikely]] {
    // A record of length 0 has no command token; it does nothing.
    c.token = 0;
    c.args = ArgText();
    c.handled = true;
    return;
  }
  uint8_t token = text[0];
  c.token = token;
  c.args = ArgText(text.data() + 1, text.size() - 1);
  if (LineDecode* d = line_cache_begin(line, text)) [[likely]] {
    if (d->program && d->program(*d)) [[likely]] {
      c.handled = true;
      return;
    }
  }
  if (token == cmd::WHEN || token == cmd::UNLESS) [[unlikely]] {
    if (c.token == cmd::WHEN) single_line_conditional(true);
    if (c.token == cmd::UNLESS) single_line_conditional(false);
  }
  // The command runs even when the line already counts as handled: an error raised
  // while a condition was read (error mode -1) lets the conditional go on, and the
  // command behind a true condition still runs; it is only never a procedure call.
  // A registered handler completes the line, whatever path it returned through; a token
  // without a handler calls the procedure it names.
  if (Handler h = command_handler(c.token)) [[likely]] {
    h();
    c.handled = true;
    if (LineDecode* d = g_current_line.decode; d && !d->program && d->program_tries < kProgramTries &&
                                                has_line_program(token)) [[unlikely]]
      find_line_program(*d, token, text);
  }
  if (!c.handled) procedure_call();
}

}  // namespace

void run_line(int line) { step_line(line); }

void reset_interpreter() {
  reset_services();
  reset_command_table();
  reset_core_state();
  register_core_commands();
  g_core.lines.assign(1, Text());
  clear_line_cache();
}

void set_program_lines(const std::vector<Text>& lines) {
  CoreState& c = g_core;
  c.lines.assign(1, Text());
  c.lines.insert(c.lines.end(), lines.begin(), lines.end());
  c.line_count = static_cast<int>(lines.size());
  clear_line_cache();
}

void set_program_params(const std::vector<Text>& params) { g_core.params = params; }

int append_line(const Text& record) {
  CoreState& c = g_core;
  if (c.lines.empty()) c.lines.resize(1);
  c.lines.push_back(record);
  c.line_count = static_cast<int>(c.lines.size()) - 1;
  return c.line_count;
}

bool line_handled() { return g_core.handled; }

namespace {

// The main loop up to line `last`: a jump beyond it ends the stretch as well.
void loop_to(int last) {
  CoreState& c = g_core;
  while (c.line_counter < last && c.line_counter < c.line_count && !c.stop) {
    step_line(c.line_counter + 1);
    // The pump's gate is closed while a call would find nothing to do.
    if (platform::pump_due() && g_services.pump) g_services.pump();
  }
}

}  // namespace

void run_loop() {
  platform::open_pump_gate();
  loop_to(g_core.line_count);
}

void run_lines(int first, int last) {
  platform::open_pump_gate();
  g_core.stop = false;
  g_core.line_counter = first - 1;
  loop_to(last);
}

void interpreter() {
  load_program();
  clear_line_cache();
  reset_run_state();
  run_loop();
  if (g_services.end_print_job) g_services.end_print_job();
  common_ending(false);
}

}  // namespace zintar::core
