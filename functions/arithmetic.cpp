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

// With integral operands the sum, difference and product are exact in double arithmetic
// (or, for a product, rounded once, as its exact extended value is): the same result.
bool add(const Operand* in, Operand& r) {
  if (core::integral_operands(in)) {
    r = numeric_result(wrap_add(in[0].l, in[1].l), in[0].f + in[1].f, kFloat);
    return true;
  }
  long double a, b;
  if (!real48_operands(in, a, b)) return false;
  r = numeric_result(wrap_add(in[0].l, in[1].l), static_cast<double>(a + b), kFloat);
  return true;
}

bool sub(const Operand* in, Operand& r) {
  if (core::integral_operands(in)) {
    r = numeric_result(wrap_sub(in[0].l, in[1].l), in[0].f - in[1].f, kFloat);
    return true;
  }
  long double a, b;
  if (!real48_operands(in, a, b)) return false;
  r = numeric_result(wrap_sub(in[0].l, in[1].l), static_cast<double>(a - b), kFloat);
  return true;
}

bool mul(const Operand* in, Operand& r) {
  if (core::integral_operands(in)) {
    r = numeric_result(wrap_mul(in[0].l, in[1].l), in[0].f * in[1].f, kFloat);
    return true;
  }
  long double a, b;
  if (!real48_operands(in, a, b)) return false;
  r = numeric_result(wrap_mul(in[0].l, in[1].l), static_cast<double>(a * b), kFloat);
  return true;
}

// The long quotient only when the long divisor is not 0 (else LongResult keeps it); the
// float divisor decides the error.
int32_t long_quotient(const Operand* in) { return in[1].l != 0 ? wrap_div(in[0].l, in[1].l) : in[1].l; }

bool div(const Operand* in, Operand& r) {
  long double a, b;
  if (!real48_operands(in, a, b) || b == 0) return false;
  r = numeric_result(long_quotient(in), static_cast<double>(a / b), kFloat);
  return true;
}

// After the error (error mode -1) FloatResult stays as the divisor left it.
void div_report(const Operand* in) {
  operand_too_large(in);
  core::Registers& R = result();
  R.kind = kFloat;
  R.l = long_quotient(in);
  core::runtime_error(201);
}

bool idiv(const Operand* in, Operand& r) {
  if (in[1].l == 0) return false;
  r = numeric_result(wrap_div(in[0].l, in[1].l), 0, kLong);
  return true;
}

void idiv_report(const Operand*) {
  set_long_result(0, kLong);
  core::runtime_error(201);
}

// The divisor is the second argument's IntResult (its low 16 bits), widened; the remainder
// has the sign of the dividend. Value kind float with FloatResult = LongResult.
bool mod(const Operand* in, Operand& r) {
  int32_t divisor = in[1].i;
  if (divisor == 0) return false;
  int32_t m = wrap_mod(in[0].l, divisor);
  r = numeric_result(m, m, kFloat);
  return true;
}

void mod_report(const Operand*) {
  set_result(0, 0.0, kFloat);
  core::runtime_error(201);
}

bool bit_and(const Operand* in, Operand& r) {
  r = numeric_result(in[0].l & in[1].l, 0, kLong);
  return true;
}

// Value kind float, FloatResult = LongResult.
bool bit_or(const Operand* in, Operand& r) {
  int32_t v = in[0].l | in[1].l;
  r = numeric_result(v, v, kFloat);
  return true;
}

bool logical_not(const Operand* in, Operand& r) {
  r = numeric_result(in[0].l == 0 ? 1 : 0, 0, kLong);
  return true;
}

// -2147483648 has no positive counterpart and stays as it is.
bool absolute(const Operand* in, Operand& r) {
  int32_t l = in[0].l < 0 ? wrap_sub(0, in[0].l) : in[0].l;
  r = numeric_result(l, std::fabs(in[0].f), kFloat);
  return true;
}

}  // namespace

void operand_too_large(const Operand* in) {
  core::to_real48(in[0].f);
  core::to_real48(in[1].f);
}

void register_arithmetic() {
  register_pure<2, add, operand_too_large>(fn::ADD);
  register_pure<2, sub, operand_too_large>(fn::SUB);
  register_pure<2, mul, operand_too_large>(fn::MUL);
  register_pure<2, div, div_report>(fn::DIV);
  register_pure<2, idiv, idiv_report>(fn::IDIV);
  register_pure<2, mod, mod_report>(fn::MOD);
  register_pure<2, bit_and>(fn::AND);
  register_pure<2, bit_or>(fn::OR);
  register_pure<1, logical_not>(fn::NOT);
  register_pure<1, absolute>(fn::ABS);
}

}  // namespace zintar::functions
