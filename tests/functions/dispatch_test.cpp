// The function dispatcher: the completion rule, the ")" rule, the parameter-slot functions
// and user functions on definition lines.
#include "core/api.h"
#include "core/interp.h"
#include "core/state.h"
#include "functions/dispatch.h"
#include "tests/functions/fixture.h"

namespace zintar::test {
namespace {


class Dispatch : public FunctionTest {
 protected:
  static void fill_slot(int n, int16_t i, int32_t l, double f, const char* s) { core::param_slot(n) = {i, l, f, Text(s)}; }
};

TEST_F(Dispatch, CallsEndWithTheirOwnParenthesis) {
  // A call without arguments consumes its ")"; without one, the next separator is read.
  check_registers(value("@PI()"), {"", core::kFloat, 3, 3, 3.141592653589793});
  EXPECT_TRUE(core::args().empty());
  check_registers(value("@ADD(@PI(,1)"), {"", core::kFloat, 4, 4, 4.141592653589793, nullptr, 1e-11});
  // The inner call's last reading takes the inner ")", the reader the outer one.
  check_registers(value("@ADD(1,@MUL(2,@SUB(5,2)))"), {"", core::kFloat, 7, 7, 7.0});
  EXPECT_TRUE(core::args().empty());
  check_registers(value("@ADD(@MUL(2,3),4)"), {"", core::kFloat, 10, 10, 10.0});
}

TEST_F(Dispatch, ParameterSlotsCopyAllFourRegistersWithoutCompletion) {
  fill_slot(3, 1, 70000, 2.5, "x");
  fill_slot(0, 9, 9, 9.5, "null");
  check_registers(value("@PAR%(3)"), {"", core::kInt, 1, 70000, 2.5, "x"});
  check_registers(value("@PAR&(3)"), {"", core::kLong, 1, 70000, 2.5, "x"});
  check_registers(value("@PAR!(3)"), {"", core::kFloat, 1, 70000, 2.5, "x"});
  check_registers(value("@PAR$(3)"), {"", core::kString, 1, 70000, 2.5, "x"});
  check_registers(value("@PAR$(0)"), {"", core::kString, 9, 9, 9.5, "null"});
  expect_error("@PAR%(9)", 211);
  expect_error("@PAR$(-1)", 211);
}

TEST_F(Dispatch, UserFunctions) {
  set_program(
      "DEFFN sum 2)@ADD(@PAR%(1),@PAR%(2))\n"
      "DEFFN one 1)@PAR%(1)\n"
      "DEFFN answer 0)42\n"
      "DEFFN raw 0)@PAR%(5)\n"
      "DEFFN nine 9)1\n"
      "DEFFN self 1)@self(@PAR%(1))\n"
      "NOP\n");
  check_registers(value("@sum(3,4)"), {"", core::kFloat, 7, 7, 7.0});
  check_registers(value("@answer()"), {"", core::kLong, 42, 42, 42.0, "42"});
  // The second argument sees the first one's new value in slot 1.
  EXPECT_EQ(value("@sum(5,@PAR%(1))").l, 10);
  // What a nested call writes into the slots is undone before the value is stored.
  EXPECT_EQ(value("@sum(1,@one(7))").l, 8);
  // Two levels: the inner call's arguments and its own nested call are undone as well.
  EXPECT_EQ(value("@sum(1,@sum(@one(5),2))").l, 8);
  EXPECT_EQ(value("@sum(@sum(@one(3),@PAR%(1)),@PAR%(1))").l, 12);
  // The body's registers are the result: no completion (IntResult stays 1, not 4464).
  fill_slot(5, 1, 70000, 2.5, "x");
  check_registers(value("@raw()"), {"", core::kInt, 1, 70000, 2.5, "x"});
  expect_error("@nine()", 211);
  // Line 7 is no definition line, line 99 is outside the program.
  expect_error("@#7()", 101);
  expect_error("@#99()", 101);
  expect_fault("@self(1)", 202);
}

TEST_F(Dispatch, UserFunctionArgumentsStayInTheSlots) {
  set_program("DEFFN sum 2)@ADD(@PAR%(1),@PAR%(2))\n");
  fill_slot(1, 10, 10, 10, "10");
  fill_slot(2, 20, 20, 20, "20");
  fill_slot(3, 30, 30, 30, "30");
  value("@sum(1,2)");
  EXPECT_EQ(core::param_slot(1).l, 1);
  EXPECT_EQ(core::param_slot(2).l, 2);
  EXPECT_EQ(core::param_slot(3).l, 30);
}

TEST_F(Dispatch, CompletionRule) {
  // A long result gives IntResult its low 16 bits; a string result gets FloatResult from
  // LongResult; a float result keeps its FloatResult.
  check_registers(value("@IDIV(140000,2)"), {"", core::kLong, 4464, 70000, 70000.0});
  check_registers(value("@CHR$(70000)"), {"", core::kString, 4464, 70000, 70000.0});
  check_registers(value("@DIV(140001,2)"), {"", core::kFloat, 4464, 70000, 70000.5});
}

TEST_F(Dispatch, NestingIsLimited) {
  // A line nests calls only as deep as its text allows; a self-calling body goes on until
  // the dispatcher's limit.
  set_program("DEFFN deep 1)@ADD(1,@ADD(1,@deep(@PAR%(1))))\n");
  expect_fault("@deep(0)", 202);
  EXPECT_EQ(core::call_depth(), 0);
}

class Sysvars : public FunctionTest {};

TEST_F(Sysvars, HexadecimalFallbackAfterDollar) {
  check_registers(value("$1F"), {"", core::kString, 31, 31, 31.0, "31"});
  check_registers(value("$ff"), {"", core::kString, 255, 255, 255.0, "255"});
  check_registers(value("$FFFFF"), {"", core::kString, -1, 1048575, 1048575.0, "1048575"});
  expect_error("$G", 100);
  expect_error("$", 100);
  // Not a system-variable token and not after $.
  expect_error("%{B3}", 100);
}

TEST_F(Sysvars, ErrorStateAndCommandLine) {
  core::error_registers().mode = -1;
  value("@DIV(1,0)");
  check_registers(value("&ERRNO"), {"", core::kLong, 201, 201, 201.0, "201"});
  // The error kind sets value kind string and resets itself.
  check_registers(value("%ERRKIND"), {"", core::kString, 2, 2, 2.0, "2"});
  check_registers(value("%ERRKIND"), {"", core::kString, 0, 0, 0.0, "0"});
  core::set_program_params({Text("ZINTAR"), Text("PROG"), Text("A"), Text("B")});
  check_registers(value("%ARGCOUNT"), {"", core::kInt, 3, 3, 3.0, "3"});
  // The error kind is a string system variable: a number is refused.
  core::error_registers().mode = 1;
  expect_error("@RGB(%ERRKIND,0,0)", 216, "0");
}

TEST_F(Sysvars, LastCommandCode) {
  core::set_last_command_code(-1001);
  check_registers(value("%COMMAND"), {"", core::kInt, -1001, -1001, -1001.0, "-1001"});
}

}  // namespace
}  // namespace zintar::test
