// Reading the arguments of a built-in function and leaving its result: small helpers shared
// by the function families. Every argument is read through ReadParameter, which fills all
// four registers; a family takes the register it needs.
#pragma once

#include <cstdint>

#include "core/api.h"
#include "core/pure_function.h"
#include "core/real48.h"
#include "functions/dispatch.h"

namespace zintar::functions {

// The numeric registers of an argument as the reader delivered them.
struct Number {
  int16_t i;
  int32_t l;
  double f;
};

inline Number read_number(uint8_t sep, uint8_t wanted = core::kAny) {
  core::read_param(sep, wanted);
  const core::Registers& R = core::registers();
  return {R.i, R.l, R.f};
}

// Reads an argument and returns its StringResult in place: valid until the next reading.
inline const Text& read_text(uint8_t sep, uint8_t wanted = core::kAny) {
  core::read_param(sep, wanted);
  return core::registers().s;
}

// The registers a function leaves its result in.
inline core::Registers& result() { return core::registers(); }

// LongResult and FloatResult of a result; IntResult follows from the completion rule.
inline void set_result(int32_t l, double f, uint8_t kind) {
  core::Registers& R = core::registers();
  R.l = l;
  R.f = f;
  R.kind = kind;
}

// A result whose value lives in LongResult (value kinds 2 and 3): the completion rule of
// the dispatcher derives IntResult and FloatResult from it.
using core::set_long_result;

// A text result (value kind 1); the numeric registers stay as the last argument left them.
using core::set_text_result;

// ---- Pure functions (core/pure_function.h) ----
using core::numeric_result;
using core::Operand;
using core::PureFunction;

// Reads the n arguments of a function ("," between them, ")" after the last) into `in`.
template <int N>
inline void read_operands(Operand* in) {
  for (int k = 0; k < N; ++k) {
    core::read_param(arg_sep(k + 1, N), core::kAny);
    const core::Registers& R = core::registers();
    in[k].i = R.i;
    in[k].l = R.l;
    in[k].f = R.f;
    in[k].kind = R.kind;
    in[k].slot = 0;
  }
}

// Leaves a pure function's result in the registers.
inline void leave_result(const Operand& r) {
  core::Registers& R = core::registers();
  R.i = r.i;
  R.l = r.l;
  R.f = r.f;
  R.kind = r.kind;
  if (r.slot) R.s.take(core::param_slot(r.slot - 1).s);
}

// What a pure function that gives no result reports, with the registers as its last
// argument left them.
using Report = void (*)(const Operand* in);

// The text path of a pure function: reads its arguments, then leaves its result, or
// reports what kept it from giving one.
template <int N, PureFunction F, Report R>
void run_pure() {
  Operand in[N];
  read_operands<N>(in);
  Operand r;
  if (F(in, r)) leave_result(r);
  else R(in);
}

// The same for a total function, one that gives a result for any arguments.
template <int N, PureFunction F>
void run_total() {
  Operand in[N];
  read_operands<N>(in);
  Operand r;
  F(in, r);
  leave_result(r);
}

// Registers a pure function of N arguments for both paths: one that can fail with its
// report, or a total one.
template <int N, PureFunction F, Report R>
void register_pure(uint8_t token, bool sets_text = false) {
  register_function(token, run_pure<N, F, R>);
  core::register_pure_function(token,
                               core::PureEntry{static_cast<uint8_t>(N), sets_text, core::tree_call<F, N>});
}
template <int N, PureFunction F>
void register_pure(uint8_t token) {
  register_function(token, run_total<N, F>);
  core::register_pure_function(token, core::PureEntry{static_cast<uint8_t>(N), false, core::tree_call<F, N>});
}

// The operands of a float operation through the six-byte real; false when one does not fit.
inline bool real48_operand(const Operand& o, long double& out) {
  double x = o.f;
  if (!core::integral_operand(o) && !core::try_real48(o.f, x)) return false;
  out = x;
  return true;
}
inline bool real48_operands(const Operand* in, long double& a, long double& b) {
  return real48_operand(in[0], a) && real48_operand(in[1], b);
}

// The report of an operation whose operand does not fit the six-byte real: the conversion
// ends the program with its fault, the first operand first.
void operand_too_large(const Operand* in);

// 32-bit operations that wrap around in two's complement instead of overflowing.
inline int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrap_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Quotient and remainder truncated toward zero; b must not be 0. The one quotient that does
// not fit (-2147483648 div -1) wraps to -2147483648, its remainder is 0.
inline int32_t wrap_div(int32_t a, int32_t b) { return (b == -1) ? wrap_sub(0, a) : a / b; }
inline int32_t wrap_mod(int32_t a, int32_t b) { return (b == -1) ? 0 : a % b; }

}  // namespace zintar::functions
