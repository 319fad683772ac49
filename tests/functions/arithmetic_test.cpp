// The arithmetic, comparison and mathematical functions: every register they leave, their
// errors and the faults of the six-byte real.
#include <cmath>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/interp.h"
#include "core/real48.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/state.h"
#include "tests/functions/fixture.h"
#include "tests/support/runtime.h"

namespace zintar::test {
namespace {

using core::kFloat;
using core::kInt;
using core::kLong;

class Arithmetic : public FunctionTest {};

TEST_F(Arithmetic, RegistersOfEveryFunction) {
  const double pi = 3.141592653589793;
  const Expect table[] = {
      // The long part wraps around; the float part does not.
      {"@ADD(2147483647,1)", kFloat, 0, -2147483647 - 1, 2147483648.0},
      {"@ADD(1,2.5)", kFloat, 1, 1, 3.5},  // 2.5 has no long value: LongResult 1 + 0
      {"@SUB(5,7)", kFloat, -2, -2, -2.0},
      {"@MUL(70000,70000)", kFloat, 4352, 605032704, 4.9e9},
      {"@DIV(7,2)", kFloat, 3, 3, 3.5},
      // A long divisor of 0 leaves LongResult at 0; the float divisor 0.5 is fine.
      {"@DIV(1,0.5)", kFloat, 0, 0, 2.0},
      {"@DIV(-2147483648,-1)", kFloat, 0, -2147483647 - 1, 2147483648.0},
      {"@IDIV(7,2)", kLong, 3, 3, 3.0},
      {"@IDIV(-7,2)", kLong, -3, -3, -3.0},
      {"@IDIV(140000,2)", kLong, 4464, 70000, 70000.0},
      // The divisor is 70000's IntResult, 4464.
      {"@MOD(100000,70000)", kFloat, 1792, 1792, 1792.0},
      {"@MOD(-7,2)", kFloat, -1, -1, -1.0},
      {"@AND(12,10)", kLong, 8, 8, 8.0},
      {"@OR(12,10)", kFloat, 14, 14, 14.0},
      {"@NOT(0)", kLong, 1, 1, 1.0},
      {"@NOT(5)", kLong, 0, 0, 0.0},
      {"@ABS(-7)", kFloat, 7, 7, 7.0},
      {"@ABS(-3.5)", kFloat, 0, 0, 3.5},
      {"@ABS(-2147483648)", kFloat, 0, -2147483647 - 1, 2147483648.0},
      // Comparisons through the six-byte real: 1 + 1E-13 is 1 there.
      {"@EQ(@ADD(0.1,0.2),0.3)", kInt, 1, 1, 1.0},
      {"@EQ(1,1.0000000000001)", kInt, 1, 1, 1.0},
      {"@NE(1,1.000001)", kInt, 1, 1, 1.0},
      {"@NE(2,2)", kInt, 0, 0, 0.0},
      {"@GT(2,1)", kInt, 1, 1, 1.0},
      {"@GT(1,2)", kInt, 0, 0, 0.0},
      {"@LT(-1,1)", kInt, 1, 1, 1.0},
      {"@LT(1,1)", kInt, 0, 0, 0.0},
      // The mathematical functions set LongResult by long truncation.
      {"@SQR(3.5)", kFloat, 12, 12, 12.25},
      {"@SQRT(16)", kFloat, 4, 4, 4.0},
      {"@COS(0)", kFloat, 1, 1, 1.0},
      {"@SIN(0)", kFloat, 0, 0, 0.0},
      {"@EXP(1)", kFloat, 2, 2, std::exp(1.0), nullptr, 1e-15},
      {"@LN(@EXP(2))", kFloat, 2, 2, 2.0, nullptr, 1e-15},
      {"@LOG(1000)", kFloat, 3, 3, 3.0, nullptr, 1e-15},
      {"@ATN(1)", kFloat, 0, 0, pi / 4, nullptr, 1e-15},
      {"@TAN(1)", kFloat, 1, 1, std::tan(1.0), nullptr, 1e-15},
      {"@COT(1)", kFloat, 0, 0, 1 / std::tan(1.0), nullptr, 1e-15},
      {"@POW(2,10)", kFloat, 1024, 1024, 1024.0, nullptr, 1e-15},
      {"@POW(2,0.5)", kFloat, 1, 1, std::sqrt(2.0), nullptr, 1e-12},
      {"@PI()", kFloat, 3, 3, pi},
      // Integer part: above 2147483647 the long value is 0.
      {"@INT(3000000000.5)", kLong, 0, 0, 0.0},
      {"@INT(-2.7)", kLong, -2, -2, -2.0},
      {"@INT(70000.9)", kLong, 4464, 70000, 70000.0},
      // Round to places: ties to even, negative places.
      {"@ROUND(2.5,0)", kFloat, 2, 2, 2.0},
      {"@ROUND(3.5,0)", kFloat, 4, 4, 4.0},
      {"@ROUND(-2.5,0)", kFloat, -2, -2, -2.0},
      {"@ROUND(1234.5678,2)", kFloat, 1234, 1234, 1234.57, nullptr, 1e-12},
      // 10^-2 is not exact in the six-byte real, so the scaled-back value is close to 1200.
      {"@ROUND(1250,-2)", kFloat, 1200, 1200, 1200.0, nullptr, 1e-12},
      // The exact product X * 10^7 goes to the six-byte real in one rounding: 64183.4999999
      // rounds down, and 92330.5 is a tie that goes to the even 92330. Rounding the product
      // to a double first makes the first a tie (64184) and the second 92330.5000001 (92331).
      {"@ROUND(0.00641835,7)", kFloat, 0, 0, 0.0064183, nullptr, 1e-9},
      {"@ROUND(0.00923305,7)", kFloat, 0, 0, 0.0092330, nullptr, 1e-9},
      // Packed colour: components above 31 count as 31.
      {"@RGB(40,0,0)", kInt, 31, 31, 31.0},
      {"@RGB(31,31,31)", kInt, 32767, 32767, 32767.0},
      {"@RGB(0,0,99)", kInt, 31744, 31744, 31744.0},
      {"@RGB(1,2,3)", kInt, 3137, 3137, 3137.0},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Arithmetic, ValueOfText) {
  const Expect table[] = {
      {"@VAL(\"12abc\")", kLong, 0, 0, 0.0, "12abc"},
      {"@VAL(\" 7\")", kLong, 7, 7, 7.0, " 7"},
      {"@VAL(\"$1F\")", kLong, 31, 31, 31.0},
      {"@VAL(\"-42\")", kLong, -42, -42, -42.0},
      {"@VAL(\"2.5\")", kFloat, 0, 0, 2.5},
      {"@VAL(\"-1.5E3\")", kFloat, 0, 0, -1500.0},
      // No point: a long, and the completion puts LongResult (0) into FloatResult.
      {"@VAL(\"1E5\")", kLong, 0, 0, 0.0},
      {"@VAL(\"99999999999\")", kLong, 0, 0, 0.0},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Arithmetic, ConditionalChoiceEvaluatesBothAndKeepsTheChosenRegisters) {
  const Expect table[] = {
      // A string literal leaves the numeric registers as they were (the condition's).
      {"@IIF$(0,\"a\",\"b\")", core::kString, 0, 0, 0.0, "b"},
      {"@IIF$(1,\"a\",\"b\")", core::kString, 1, 1, 1.0, "a"},
      // Value kind string: FloatResult becomes LongResult, IntResult is a's low 16 bits.
      {"@IIF$(1,70000,7)", core::kString, 4464, 70000, 70000.0, "70000"},
      {"@IIF$(0,70000,7)", core::kString, 7, 7, 7.0, "7"},
      {"@IIF$(@GT(2,1),2.5,3)", core::kString, 0, 0, 0.0, "2.5"},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
  // The branch not taken is evaluated too.
  expect_error("@IIF$(0,@DIV(1,0),2)", 201);
  expect_error("@IIF$(1,2,@IDIV(1,0))", 201);
  // A caller that wants a number gets the reader's type error.
  expect_error("@RGB(@IIF$(1,2,3),0,0)", 216, "2");
}

TEST_F(Arithmetic, RandomSequenceIsFixedUntilSeeded) {
  // seed := seed * 134775813 + 1 from 0: 1, 134775814, 3698175007, ...
  const Expect table[] = {
      {"@RND(100)", kFloat, 0, 0, 0.0},
      {"@RND(65535)", kFloat, 2056, 2056, 2056.0},
      // 56428 read as a signed 16-bit number in FloatResult.
      {"@RND(65535)", kFloat, -9108, 56428, -9108.0},
      // The range is the low 16 bits of LongResult: 65636 is 100.
      {"@RND(65636)", kFloat, 20, 20, 20.0},
      {"@RND(0)", kFloat, 0, 0, 0.0},
      {"@RND(100)", kFloat, 67, 67, 67.0},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Arithmetic, RandomizeSeedsFromTheClock) {
  // 10:07:03.09: low word 10 * 256 + 7, high word 3 * 256 + 9.
  g_test_clock = {1996, 1, 5, 10, 7, 3, 9};
  run_command(cmd::RANDOMIZE, "");
  EXPECT_TRUE(core::line_handled());
  EXPECT_EQ(functions::g_functions.random_seed, (777u << 16) | 2567u);
  // The next seed is 1083231780; 1083231780 * 1000 / 2^32 = 252.
  EXPECT_EQ(value("@RND(1000)").l, 252);
}

TEST_F(Arithmetic, RaisesItsErrors) {
  expect_error("@DIV(1,0)", 201);
  // A float divisor that the six-byte real takes for 0.
  expect_error("@DIV(1,1E-40)", 201);
  expect_error("@IDIV(5,0)", 201);
  // 65536 as a 16-bit divisor is 0.
  expect_error("@MOD(5,65536)", 201);
  expect_error("@LN(-1)", 200);
  expect_error("@LOG(-0.5)", 200);
  expect_error("@COT(0)", 200);
  expect_error("@RGB(\"a\",0,0)", 216, "a");
  expect_error("@ADD(1,", 212);
}

TEST_F(Arithmetic, ErrorModeMinusOneGoesOnWithSafeValues) {
  core::error_registers().mode = -1;
  check_registers(value("@DIV(7,0)"), {"@DIV(7,0)", kFloat, 0, 0, 0.0});
  EXPECT_EQ(core::error_registers().last_number, 201);
  check_registers(value("@LN(-1)"), {"@LN(-1)", kFloat, 0, 0, 0.0});
  EXPECT_EQ(core::error_registers().last_number, 200);
  check_registers(value("@MOD(7,0)"), {"@MOD(7,0)", kFloat, 0, 0, 0.0});
  check_registers(value("@IDIV(7,0)"), {"@IDIV(7,0)", kLong, 0, 0, 0.0});
  check_registers(value("@COT(0)"), {"@COT(0)", kFloat, 0, 0, 0.0});
  EXPECT_EQ(core::error_registers().last_number, 200);
}

TEST_F(Arithmetic, SixByteRealFaults) {
  // Logarithm of 0, square root of -1, a power of a base <= 0: not a number at the long
  // truncation. e^100 is above the six-byte range.
  expect_fault("@LN(0)", 205);
  expect_fault("@LOG(0)", 205);
  expect_fault("@SQRT(-1)", 205);
  expect_fault("@POW(0,2)", 205);
  expect_fault("@POW(-8,0.5)", 205);
  expect_fault("@EXP(100)", 205);
  // Operands above 1.7E38 fault before the operation.
  expect_fault("@ADD(1E39,1)", 205);
  expect_fault("@EQ(1E39,1)", 205);
  expect_fault("@ROUND(1E39,0)", 205);
  expect_fault("@IIF$(1,1E39,0)", 205);
  // The rounded value does not fit in 32 bits.
  expect_fault("@ROUND(3000000000,0)", 207);
  expect_fault("@ROUND(21474836.48,2)", 207);
}

TEST_F(Arithmetic, FloatResultOfTheBasicOperationsMayLeaveTheSixByteRange) {
  check_registers(value("@MUL(1E38,1E38)"), {"", kFloat, 0, 0, 1e76, nullptr, 1e-11});
}

TEST(SixByteReal, RoundsHalfUpAtTheFortiethBit) {
  // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39: it rounds up.
  EXPECT_EQ(core::to_real48(1.0 + std::ldexp(1.0, -40)), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(core::to_real48(1.0 + std::ldexp(1.0, -41)), 1.0);
  // Below 2^-128 there is only 0.
  EXPECT_EQ(core::to_real48(std::ldexp(1.0, -129)), 0.0);
  EXPECT_EQ(core::to_real48(std::ldexp(1.0, -128)), std::ldexp(1.0, -128));
  EXPECT_EQ(core::long_trunc(2147483647.0), 2147483647);
  EXPECT_EQ(core::long_trunc(-2147483646.9), -2147483646);
  // The fraction counts: 2147483647.4 exceeds 2147483647.
  EXPECT_EQ(core::long_trunc(2147483647.4), 0);
  EXPECT_EQ(core::long_trunc(3e10), 0);
}

}  // namespace
}  // namespace zintar::test
