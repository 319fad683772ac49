// Pure functions: built-in functions whose value follows from the numeric registers their
// arguments leave, and which read the same arguments with the same separators whatever the
// values are. A call of one, with arguments that are noted variables, number literals or
// calls of pure functions again, reads the same tree every time its line runs, so the
// evaluator can run it from a decoded form of the line (see core/line_cache.h). The text
// path runs the same pure function after reading the arguments itself.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/state.h"

namespace zintar::core {

// One argument of a pure function, as its reading leaves the numeric registers, or the
// function's result. `slot` is 1 + the parameter slot whose text a result leaves in
// StringResult, 0 when it leaves StringResult as the last argument left it. Plain data of
// 16 bytes without initializers, so that the evaluator's values cost nothing to set up and
// little to move: whoever makes an operand sets every field.
struct Operand {
  double f;
  int32_t l;
  int16_t i;
  uint8_t kind;
  uint8_t slot;
};

// True when the operand's FloatResult is its LongResult to the bit: an integer of 32 bits,
// which the six-byte real holds exactly (so its conversion changes nothing) and with which
// sums, differences, products and comparisons are exact in double arithmetic as well as in
// extended precision. A negative zero is not one (the six-byte real makes it a plain zero).
inline bool integral_operand(const Operand& o) {
  return std::bit_cast<uint64_t>(o.f) == std::bit_cast<uint64_t>(static_cast<double>(o.l));
}
inline bool integral_operands(const Operand* in) { return integral_operand(in[0]) && integral_operand(in[1]); }

// The registers a numeric result leaves after the dispatcher's completion rule: IntResult
// follows LongResult, and FloatResult does too unless the result is a float.
inline Operand numeric_result(int32_t l, double f, uint8_t kind) {
  return Operand{kind == kFloat ? f : static_cast<double>(l), l, static_cast<int16_t>(l), kind, 0};
}

// Computes the result from the arguments; false when the function would report something
// (an error, a value the six-byte real cannot hold): then the text path runs it and reports.
using PureFunction = bool (*)(const Operand* in, Operand& out);

// ---- Recorded call trees (core/line_cache.h) ----
// The most arguments of a pure function a recorded tree takes.
constexpr int kMaxPureArity = 3;

struct TreeNode;
// Evaluates a node of a recorded call tree into `out`; false when this run needs the text
// path (nothing has changed then: evaluating a tree has no effects).
using NodeEval = bool (*)(const TreeNode& n, Operand& out);

// A node of a recorded call tree: a noted argument (a variable, through its note, or a
// number literal) or a call of a pure function on the nodes of its arguments.
struct TreeNode {
  NodeEval eval = nullptr;
  uint8_t arity = 0;
  bool text_source = false;  // the call whose value leaves StringResult at the end
  uint16_t note = 0;         // a noted variable: index of its note in the line's notes
  Operand literal{};         // a number literal's value
  const TreeNode* kid[kMaxPureArity] = {};
};

// The parameter slot (1 + its number, 0 for none) whose text the call marked text_source
// left in its last evaluation.
extern uint8_t g_tree_text_slot;

// The node of a call of the pure function F of N arguments: F inlined behind the
// evaluation of its arguments' nodes, left to right.
template <PureFunction F, int N>
bool tree_call(const TreeNode& n, Operand& out) {
  Operand in[N];
  for (int k = 0; k < N; ++k)
    if (!n.kid[k]->eval(*n.kid[k], in[k])) return false;
  if (!F(in, out)) return false;
  if (n.text_source) g_tree_text_slot = out.slot;
  return true;
}

struct PureEntry {
  uint8_t arity = 0;
  bool sets_text = false;  // the result leaves StringResult (Operand::slot)
  NodeEval node = nullptr;  // tree_call<fn, arity>
};

// The pure functions by token. The function dispatcher registers them beside the text-path
// functions and clears a token's entry whenever another function takes the token.
void register_pure_function(uint8_t token, PureEntry entry);
void clear_pure_functions();
const PureEntry& pure_function(uint8_t token);

}  // namespace zintar::core
