// The mathematical functions: cosine, sine, exponential, the logarithms, square, square
// root, arc tangent, tangent, cotangent, power, pi and the integer part. They compute on the
// double FloatResult of their argument in extended precision, keep the result as a double
// and set LongResult by long truncation, which passes the result through the six-byte real:
// a result outside its range, or one that is not a number (logarithm of 0, square root of a
// negative number), ends the program there with the floating-point overflow fault.
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "core/real48.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

using core::kFloat;

void set_math_result(long double y) {
  double f = static_cast<double>(y);
  set_result(core::long_trunc(f), f, kFloat);
}

// A value the function refuses (message 200): after the report (error mode -1) the result
// is 0 instead of a value the program could not use.
void refuse() {
  set_result(0, 0.0, kFloat);
  core::runtime_error(200);
}

template <long double (*F)(long double)>
void unary() {
  double x = read_number(')').f;
  set_math_result(F(x));
}

long double square(long double x) { return x * x; }

// ln 10 of the single-precision constant 10.0 (which is exactly 10).
const long double kLn10 = std::log(static_cast<long double>(10.0f));

// Negative arguments are refused; 0 is let through and fails at the long truncation.
template <bool Common>
void logarithm() {
  double x = read_number(')').f;
  if (x < 0) {
    refuse();
    return;
  }
  long double y = std::log(static_cast<long double>(x));
  set_math_result(Common ? y / kLn10 : y);
}

void fn_tan() {
  long double x = read_number(')').f;
  long double c = std::cos(x);
  if (c == 0) {
    refuse();
    return;
  }
  set_math_result(std::sin(x) / c);
}

void fn_cot() {
  long double x = read_number(')').f;
  long double s = std::sin(x);
  if (s == 0) {
    refuse();
    return;
  }
  set_math_result(std::cos(x) / s);
}

// e^(exponent * ln BASE) with BASE the six-byte base. The logarithm of a base of 0 or below
// fails (not a number), and so does the power, at the long truncation.
void fn_pow() {
  double base = read_number(',').f;
  double exponent = read_number(')').f;
  long double b = core::to_real48(base);
  long double ln = b > 0 ? std::log(b) : std::numeric_limits<long double>::quiet_NaN();
  set_math_result(std::exp(exponent * ln));
}

// The double nearest to pi; LongResult 3. It reads no argument.
void fn_pi() { set_result(3, 3.141592653589793, kFloat); }

void fn_int() {
  double x = read_number(')').f;
  set_long_result(core::long_trunc(x), core::kLong);
}

long double cos_l(long double x) { return std::cos(x); }
long double sin_l(long double x) { return std::sin(x); }
long double exp_l(long double x) { return std::exp(x); }
long double sqrt_l(long double x) { return std::sqrt(x); }
long double atan_l(long double x) { return std::atan(x); }

}  // namespace

void register_math() {
  register_function(fn::COS, unary<cos_l>);
  register_function(fn::SIN, unary<sin_l>);
  register_function(fn::EXP, unary<exp_l>);
  register_function(fn::LN, logarithm<false>);
  register_function(fn::SQR, unary<square>);
  register_function(fn::SQRT, unary<sqrt_l>);
  register_function(fn::ATN, unary<atan_l>);
  register_function(fn::PI, fn_pi);
  register_function(fn::INT, fn_int);
  register_function(fn::LOG, logarithm<true>);
  register_function(fn::TAN, fn_tan);
  register_function(fn::COT, fn_cot);
  register_function(fn::POW, fn_pow);
}

}  // namespace zintar::functions
