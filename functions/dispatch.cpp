#include "functions/dispatch.h"

#include <array>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/tokens.h"
#include "core/unbuilt.h"
#include "functions/operands.h"
#include "functions/state.h"

namespace zintar::functions {
namespace {

std::array<Function, 256> g_table{};

// A function token of the language whose family is not in this build yet: reported once;
// its argument list is skipped and it yields 0.
void not_yet(uint8_t token) {
  core::report_unbuilt(core::Unbuilt::Function, token);
  core::ArgText& A = core::args();
  int close = core::separator_search(')', A.data(), A.size());
  A.drop(close == 0 ? A.size() : close);
  core::Registers& R = core::registers();
  R.i = 0;
  R.l = 0;
  R.f = 0;
  R.s.clear();
  R.kind = core::kLong;
}

// @PAR$(n) .. @PAR!(n): the registers of parameter slot n with the kind of the token; the
// completion rule does not apply, the slot gives all four registers.
template <uint8_t Kind>
bool parameter_slot(const Operand* in, Operand& r) {
  int16_t n = in[0].i;
  if (n < 0 || n > 8) return false;
  const core::ParamSlot& s = core::param_slot(n);
  r.i = s.i;
  r.l = s.l;
  r.f = s.f;
  r.kind = Kind;
  r.slot = static_cast<uint8_t>(n + 1);
  return true;
}

void slot_out_of_range(const Operand*) { core::runtime_error(211); }

void store_to_slot(core::ParamSlot& s) {
  const core::Registers& R = core::registers();
  s.i = R.i;
  s.l = R.l;
  s.f = R.f;
  s.s.take(R.s);
}

// Counts the calls in progress; a call beyond the limit ends the program as a stack
// overflow instead of exhausting the host's stack.
struct DepthGuard {
  DepthGuard() {
    if (core::call_depth() >= kMaxCallDepth) core::internal_fault(202);
    ++core::call_depth();
  }
  ~DepthGuard() { --core::call_depth(); }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Reading an argument of a user-function call: the slots that nested calls overwrite meanwhile
// are logged and put back when the reading ends. This is the same as saving the whole slot
// block around the argument and restoring it, at the cost of the slots that changed.
class ArgumentScope {
 public:
  ArgumentScope() : mark_(g_functions.slot_undo.size()) { ++g_functions.open_arguments; }
  ~ArgumentScope() {
    --g_functions.open_arguments;
    auto& undo = g_functions.slot_undo;
    while (undo.size() > mark_) {
      core::param_slot(undo.back().slot) = undo.back().old;
      undo.pop_back();
    }
  }
  ArgumentScope(const ArgumentScope&) = delete;
  ArgumentScope& operator=(const ArgumentScope&) = delete;

 private:
  size_t mark_;
};

// Slot i of a user-function call takes the argument just read; inside an argument of an
// enclosing call the old value goes to the undo log first.
void store_argument(int i) {
  if (g_functions.open_arguments > 0) g_functions.slot_undo.push_back({i, core::param_slot(i)});
  store_to_slot(core::param_slot(i));
}

void user_function() {
  core::ArgText& A = core::args();
  int lo = A.size() >= 1 ? A[0] : 0;
  int hi = A.size() >= 2 ? A[1] : 0;
  A.drop(2);
  int line = lo | (hi << 8);
  if (line < 1 || line > core::line_count() || core::program_line(line).empty() ||
      core::program_line(line)[0] != cmd::DEFFN) {
    core::runtime_error(101);
    return;
  }
  const Text& def = core::program_line(line);
  // Bytes 2..5 of the definition line are not read; the definition text starts at byte 6.
  core::ArgText definition = def.size() > 5 ? core::ArgText(def.data() + 5, def.size() - 5) : core::ArgText();
  core::ArgText caller = A;
  A = definition;
  int16_t count = core::read_int(')');
  core::ArgText body = A;
  if (count < 0 || count > 8) {
    core::runtime_error(211);
    A = caller;
    return;
  }
  A = caller;
  for (int i = 1; i <= count; ++i) {
    // An argument sees the slots 1..i-1 of this call already filled; whatever its own
    // nested calls write into the slots is undone before its value is stored.
    {
      ArgumentScope scope;
      core::read_param(arg_sep(i, count), core::kAny);
    }
    store_argument(i);
  }
  caller = A;
  A = body;
  core::read_param(' ', core::kAny);
  A = caller;
}

// The pure forms of the slot functions; their text path is the dispatcher's own.
void register_parameter_slots() {
  auto slot = [](uint8_t token, core::NodeEval node) {
    core::register_pure_function(token, core::PureEntry{1, true, node});
  };
  slot(fn::PAR_F, core::tree_call<parameter_slot<core::kFloat>, 1>);
  slot(fn::PAR_S, core::tree_call<parameter_slot<core::kString>, 1>);
  slot(fn::PAR_I, core::tree_call<parameter_slot<core::kInt>, 1>);
  slot(fn::PAR_L, core::tree_call<parameter_slot<core::kLong>, 1>);
}

}  // namespace

// A function registered for a token replaces any pure form the token had.
void register_function(uint8_t token, Function f) {
  g_table[token] = f;
  core::register_pure_function(token, core::PureEntry{});
}
bool function_built(uint8_t token) { return g_table[token] != nullptr; }
void reset_function_table() {
  g_table.fill(nullptr);
  core::clear_pure_functions();
  register_parameter_slots();
  core::reset_unbuilt(core::Unbuilt::Function);
}

void call_function(uint8_t token) {
  DepthGuard depth;
  switch (token) {
    case fn::PAR_F: run_pure<1, parameter_slot<core::kFloat>, slot_out_of_range>(); return;
    case fn::PAR_S: run_pure<1, parameter_slot<core::kString>, slot_out_of_range>(); return;
    case fn::PAR_I: run_pure<1, parameter_slot<core::kInt>, slot_out_of_range>(); return;
    case fn::PAR_L: run_pure<1, parameter_slot<core::kLong>, slot_out_of_range>(); return;
    default:
      break;
  }
  if (Function f = g_table[token]) {
    f();
  } else if (function_info(token)) {
    not_yet(token);
  } else {
    user_function();
    return;
  }
  core::Registers& R = core::registers();
  if (R.kind != core::kString) R.i = static_cast<int16_t>(R.l);
  if (R.kind != core::kFloat) R.f = R.l;
}

}  // namespace zintar::functions
