// Control flow: the IF family, WHILE loops, labels with jumps and GOSUB, procedures with
// their frames and parameter slots. Blocks have no compiled targets: they are found by
// scanning forward through the line table and counting nesting by command token.
#include "core/control.h"

#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/line_cache.h"
#include "core/state.h"
#include "core/tokens.h"

namespace zintar::core {
namespace {

CoreState& C() { return g_core; }

bool condition(uint8_t sep) {
  read_param(sep, kAny);
  return C().reg.i != 0;
}

uint8_t token_of(int line) {
  const Text& t = C().lines[line];
  return t.empty() ? 0 : t[0];
}

// Scans forward from the line after the current one. `visit(token, line)` returns true when
// the scan's target is found; the line counter then stands on it. Returns false when the
// scan ran off the end (the line counter then equals the line count).
template <typename Visit>
bool scan(Visit visit) {
  CoreState& c = C();
  c.scan_nesting = 0;
  while (c.line_counter < c.line_count) {
    ++c.line_counter;
    if (visit(token_of(c.line_counter), c.line_counter)) return true;
  }
  return false;
}

// Skips to the ENDIF of the block the scan starts in.
bool scan_to_endif() {
  return scan([](uint8_t t, int) {
    CoreState& c = C();
    if (t == cmd::IF || t == cmd::IFNOT) {
      ++c.scan_nesting;
    } else if (t == cmd::ENDIF) {
      if (c.scan_nesting == 0) return true;
      --c.scan_nesting;
    }
    return false;
  });
}

// An IF or IFNOT line whose condition was read: goes on into the block or skips to the
// branch that runs (an ELSE, an else-if whose condition holds) or behind the ENDIF.
void enter_if(bool cond, bool run_when) {
  CoreState& c = C();
  uint8_t opener = c.token;
  if (cond == run_when) {
    return;
  }
  bool found = scan([](uint8_t t, int line) {
    CoreState& s = C();
    if (t == cmd::IF || t == cmd::IFNOT) {
      ++s.scan_nesting;
    } else if (t == cmd::ENDIF) {
      if (s.scan_nesting == 0) return true;
      --s.scan_nesting;
    } else if (t == cmd::ELSEIF && s.scan_nesting == 0) {
      // The else-if's condition is read as if its own line were running.
      s.pos_line = line;
      const Text& l = s.lines[line];
      s.args = ArgText(l.data() + 1, l.size() - 1);
      if (condition(' ')) return true;
    } else if (t == cmd::ELSE && s.scan_nesting == 0) {
      return true;
    }
    return false;
  });
  if (!found) runtime_error(opener == cmd::IF ? 106 : 107);
}

void block_if(bool run_when) { enter_if(condition(' '), run_when); }

void cmd_if() { block_if(true); }
void cmd_ifnot() { block_if(false); }

// ELSE or else-if reached by running the branch before it: skip to the ENDIF.
void cmd_else() {
  if (!scan_to_endif()) runtime_error(107);
}

// A WHILE or WHILENOT line whose condition was read: enters the loop or skips behind its
// WEND.
void enter_while(bool cond, bool run_when) {
  CoreState& c = C();
  if (c.while_depth >= kMaxDepth) {
    runtime_error(108);
    // Going on (error mode -1): the loop takes the top level instead of a level beyond it.
    c.while_depth = kMaxDepth - 1;
  }
  ++c.while_depth;
  c.while_stack[c.while_depth] = c.line_counter;
  if (cond == run_when) return;
  bool found = scan([](uint8_t t, int) {
    CoreState& s = C();
    if (t == cmd::WHILE || t == cmd::WHILENOT) {
      ++s.scan_nesting;
    } else if (t == cmd::WEND) {
      if (s.scan_nesting == 0) return true;
      --s.scan_nesting;
    }
    return false;
  });
  if (!found) {
    runtime_error(109);
    return;
  }
  --c.while_depth;
}

void loop_while(bool run_when) { enter_while(condition(' '), run_when); }

void cmd_while() { loop_while(true); }
void cmd_whilenot() { loop_while(false); }

// The line program of a WHILE, WHILENOT, IF or IFNOT whose condition is a call noted as a
// whole.
template <void (*Enter)(bool, bool), bool RunWhen>
bool condition_program(LineDecode& d) {
  if (!run_noted_call(d.calls[d.program_call], kAny)) return false;
  Enter(C().reg.i != 0, RunWhen);
  return true;
}

void cmd_wend() {
  CoreState& c = C();
  if (c.while_depth == 0) {
    runtime_error(110);
    return;
  }
  c.line_counter = c.while_stack[c.while_depth] - 1;
  --c.while_depth;
}

// Sets the line counter to the label line of the name, or reports 113.
void jump_to_label(const Text& name) {
  CoreState& c = C();
  Text search = upper(name);
  search.push_back(':');
  int n = search.size();
  c.line_counter = 0;
  bool found = scan([&](uint8_t, int line) {
    const Text& l = C().lines[line];
    if (l.size() < 1 + n) return false;
    for (int k = 0; k < n; ++k)
      if (ansi_upper(l[1 + k]) != search[k]) return false;
    return true;
  });
  if (!found) runtime_error(113, search);
}

void cmd_goto() {
  Text name = read_string(' ', kWantString);
  jump_to_label(name);
}

// Pushes a procedure frame for a call from the current line; false when the depth limit
// stops the call.
bool push_frame() {
  CoreState& c = C();
  if (c.proc_depth >= kMaxDepth) {
    runtime_error(114);
    return false;
  }
  ++c.proc_depth;
  Frame& f = c.frames[c.proc_depth];
  f.return_line = c.line_counter;
  f.counts[kIntVars] = c.ints.count;
  f.counts[kLongVars] = c.longs.count;
  f.counts[kStringVars] = c.strings.count;
  f.counts[kFloatVars] = c.floats.count;
  return true;
}

void cmd_gosub() {
  Text name = read_string(' ', kWantString);
  if (!push_frame()) return;
  jump_to_label(name);
}

void leave_frame() {
  CoreState& c = C();
  const Frame& f = c.frames[c.proc_depth];
  c.line_counter = f.return_line;
  c.ints.count = f.counts[kIntVars];
  c.longs.count = f.counts[kLongVars];
  c.strings.count = f.counts[kStringVars];
  c.floats.count = f.counts[kFloatVars];
  variables_changed();
  --c.proc_depth;
}

void store_slot(ParamSlot& slot) {
  const Registers& R = C().reg;
  slot.i = R.i;
  slot.l = R.l;
  slot.f = R.f;
  slot.s.take(R.s);
}

bool above_single_blank(const ArgText& a) {
  // The argument text compared with the one-character text " ".
  if (a.empty()) return false;
  if (a[0] != ' ') return a[0] > ' ';
  return a.size() > 1;
}

void cmd_return() {
  CoreState& c = C();
  if (above_single_blank(c.args)) {
    read_param(' ', kAny);
    store_slot(c.slots[0]);
  }
  if (c.proc_depth == 0) {
    runtime_error(111);
    return;
  }
  leave_frame();
}

void cmd_endproc() {
  CoreState& c = C();
  if (c.proc_depth == 0) {
    runtime_error(112);
    return;
  }
  leave_frame();
}

// A procedure head reached in sequence: the body is skipped.
void cmd_proc() {
  bool found = scan([](uint8_t t, int) {
    CoreState& s = C();
    if (t == cmd::PROC) {
      ++s.scan_nesting;
    } else if (t == cmd::ENDPROC) {
      if (s.scan_nesting == 0) return true;
      --s.scan_nesting;
    }
    return false;
  });
  if (!found) runtime_error(115);
}

// Lines that do nothing when executed.
void cmd_nothing() {}

// A conditional written behind another one of the same kind reaches the dispatcher
// unprocessed; it has no meaning and must not become a procedure call.
void cmd_stray_conditional() {}

}  // namespace

bool find_condition_program(LineDecode& d, uint8_t token) {
  Handler own = nullptr;
  LineProgram program = nullptr;
  switch (token) {
    case cmd::WHILE: own = cmd_while; program = condition_program<enter_while, true>; break;
    case cmd::WHILENOT: own = cmd_whilenot; program = condition_program<enter_while, false>; break;
    case cmd::IF: own = cmd_if; program = condition_program<enter_if, true>; break;
    case cmd::IFNOT: own = cmd_ifnot; program = condition_program<enter_if, false>; break;
    default: return false;
  }
  if (command_handler(token) != own) return false;
  for (size_t n = 0; n < d.calls.size(); ++n) {
    const CallDecode& cond = d.calls[n];
    if (!cond.ready || cond.off != 1 || cond.sep != ' ') continue;
    d.program_call = static_cast<uint16_t>(n);
    d.program = program;
    return true;
  }
  return false;
}

void single_line_conditional(bool run_when) {
  CoreState& c = C();
  bool cond = condition(':');
  if (!c.args.empty() && c.args.front() == ':') c.args.drop(1);
  if (cond == run_when) {
    if (c.args.empty()) {
      // Nothing behind the condition: there is no command to run.
      c.token = 0;
      c.handled = true;
      return;
    }
    c.token = c.args.front();
    c.args.drop(1);
  } else {
    c.handled = true;
  }
}

void procedure_call() {
  CoreState& c = C();
  ArgText& A = c.args;
  if (!push_frame()) {
    c.handled = true;
    return;
  }
  int lo = A.size() >= 1 ? A[0] : 0;
  int hi = A.size() >= 2 ? A[1] : 0;
  int target = lo | (hi << 8);
  A.drop(2);
  // A target beyond the program (the compiler writes none) ends the run like falling off
  // the last line.
  c.line_counter = target > c.line_count ? c.line_count : target;
  if (above_single_blank(A)) {
    c.reg.list_end = false;
    for (int slot = 1; slot <= 8 && !c.reg.list_end; ++slot) {
      read_param(kParamList, kAny);
      store_slot(c.slots[slot]);
    }
  }
  c.handled = true;
}

void register_control_commands() {
  register_command(cmd::REM, cmd_nothing);
  register_command(cmd::NOP, cmd_nothing);
  register_command(cmd::DEFFN, cmd_nothing);
  register_command(cmd::ENDIF, cmd_nothing);
  register_command(cmd::WHEN, cmd_stray_conditional);
  register_command(cmd::UNLESS, cmd_stray_conditional);
  register_command(cmd::IF, cmd_if);
  register_command(cmd::IFNOT, cmd_ifnot);
  register_command(cmd::ELSE, cmd_else);
  register_command(cmd::ELSEIF, cmd_else);
  register_command(cmd::WHILE, cmd_while);
  register_command(cmd::WHILENOT, cmd_whilenot);
  register_command(cmd::WEND, cmd_wend);
  register_command(cmd::GOTO, cmd_goto);
  register_command(cmd::GOSUB, cmd_gosub);
  register_command(cmd::PROC, cmd_proc);
  register_command(cmd::RETURN, cmd_return);
  register_command(cmd::ENDPROC, cmd_endproc);
}

}  // namespace zintar::core
