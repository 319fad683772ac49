#include "functions/dispatch.h"

#include <array>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/tokens.h"
#include "core/unbuilt.h"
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

void copy_from_slot(const core::ParamSlot& s) {
  core::Registers& R = core::registers();
  R.i = s.i;
  R.l = s.l;
  R.f = s.f;
  R.s.take(s.s);
}

void store_to_slot(core::ParamSlot& s) {
  const core::Registers& R = core::registers();
  s.i = R.i;
  s.l = R.l;
  s.f = R.f;
  s.s.take(R.s);
}

// The slot number of a parameter function. Its usual form, a digit 0..8 right before the
// ")", is taken straight from the text: reading it as an argument would leave nothing that
// the slot's registers do not overwrite, only the view behind the ")" and the separator.
// Anything else (a number out of range leaves its value in the registers beside message
// 211) is read as an argument.
int16_t slot_number() {
  core::ArgText& A = core::args();
  if (A.size() >= 2 && A[1] == ')' && A[0] >= '0' && A[0] <= '8') {
    auto n = static_cast<int16_t>(A[0] - '0');
    A.drop(2);
    core::registers().last_sep = ')';
    return n;
  }
  return core::read_int(')');
}

void parameter_slot(uint8_t token) {
  int16_t n = slot_number();
  if (n < 0 || n > 8) {
    core::runtime_error(211);
    return;
  }
  copy_from_slot(core::param_slot(n));
  uint8_t& kind = core::registers().kind;
  switch (token) {
    case fn::PAR_S: kind = core::kString; break;
    case fn::PAR_I: kind = core::kInt; break;
    case fn::PAR_L: kind = core::kLong; break;
    default: kind = core::kFloat; break;
  }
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

}  // namespace

void register_function(uint8_t token, Function f) { g_table[token] = f; }
bool function_built(uint8_t token) { return g_table[token] != nullptr; }
void reset_function_table() {
  g_table.fill(nullptr);
  core::reset_unbuilt(core::Unbuilt::Function);
}

void call_function(uint8_t token) {
  DepthGuard depth;
  switch (token) {
    case fn::PAR_F:
    case fn::PAR_S:
    case fn::PAR_I:
    case fn::PAR_L:
      parameter_slot(token);
      return;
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
