// The arithmetic functions: add, subtract, multiply, divide, integer divide, remainder, the
// bitwise and/or, logical not and absolute value. The long part of each is plain 32-bit
// arithmetic that wraps around; the float part of the four basic operations computes on the
// operands passed through the six-byte real, in extended precision, and keeps the result as
// a double (it is not converted back, so it may leave the six-byte range).
#include <cmath>

#include "core/errors.h"
#include "core/real48.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

using core::kFloat;
using core::kLong;
using core::to_real48;

struct Operands {
  Number a, b;
  long double A, B;  // the float operands through the six-byte real
};

[[gnu::always_inline]] inline Operands read_two() {
  Operands o;
  o.a = read_number(',');
  o.b = read_number(')');
  o.A = to_real48(o.a.f);
  o.B = to_real48(o.b.f);
  return o;
}

void fn_add() {
  Operands o = read_two();
  set_result(wrap_add(o.a.l, o.b.l), static_cast<double>(o.A + o.B), kFloat);
}

void fn_sub() {
  Operands o = read_two();
  set_result(wrap_sub(o.a.l, o.b.l), static_cast<double>(o.A - o.B), kFloat);
}

void fn_mul() {
  Operands o = read_two();
  set_result(wrap_mul(o.a.l, o.b.l), static_cast<double>(o.A * o.B), kFloat);
}

// The long quotient only when the long divisor is not 0 (else LongResult keeps it); the
// float divisor decides the error. After the error (error mode -1) FloatResult stays as the
// divisor left it.
void fn_div() {
  Operands o = read_two();
  core::Registers& R = result();
  R.kind = kFloat;
  R.l = o.b.l != 0 ? wrap_div(o.a.l, o.b.l) : o.b.l;
  if (o.B == 0) {
    core::runtime_error(201);
    return;
  }
  R.f = static_cast<double>(o.A / o.B);
}

void fn_idiv() {
  Number a = read_number(',');
  Number b = read_number(')');
  if (b.l == 0) {
    set_long_result(0, kLong);
    core::runtime_error(201);
    return;
  }
  set_long_result(wrap_div(a.l, b.l), kLong);
}

// The divisor is the second argument's IntResult (its low 16 bits), widened; the remainder
// has the sign of the dividend. Value kind float with FloatResult = LongResult.
void fn_mod() {
  Number a = read_number(',');
  Number b = read_number(')');
  int32_t divisor = b.i;
  if (divisor == 0) {
    set_result(0, 0.0, kFloat);
    core::runtime_error(201);
    return;
  }
  int32_t r = wrap_mod(a.l, divisor);
  set_result(r, r, kFloat);
}

void fn_and() {
  Number a = read_number(',');
  Number b = read_number(')');
  set_long_result(a.l & b.l, kLong);
}

// Value kind float, FloatResult = LongResult.
void fn_or() {
  Number a = read_number(',');
  Number b = read_number(')');
  int32_t r = a.l | b.l;
  set_result(r, r, kFloat);
}

void fn_not() {
  Number v = read_number(')');
  set_long_result(v.l == 0 ? 1 : 0, kLong);
}

// -2147483648 has no positive counterpart and stays as it is.
void fn_abs() {
  Number v = read_number(')');
  int32_t l = v.l < 0 ? wrap_sub(0, v.l) : v.l;
  set_result(l, std::fabs(v.f), kFloat);
}

}  // namespace

void register_arithmetic() {
  register_function(fn::ADD, fn_add);
  register_function(fn::SUB, fn_sub);
  register_function(fn::MUL, fn_mul);
  register_function(fn::DIV, fn_div);
  register_function(fn::IDIV, fn_idiv);
  register_function(fn::MOD, fn_mod);
  register_function(fn::AND, fn_and);
  register_function(fn::OR, fn_or);
  register_function(fn::NOT, fn_not);
  register_function(fn::ABS, fn_abs);
}

}  // namespace zintar::functions
