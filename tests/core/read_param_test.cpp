// ReadParameter: cutting arguments, literals, escapes, variables, registers and type checks.
#include <cmath>

#include "core/api.h"
#include "core/errors.h"
#include "functions/dispatch.h"
#include "tests/core/core_fixture.h"

namespace zintar::test {
namespace {

// Runs single arguments through the parameter reader and checks what it leaves behind: the shared
// registers, the unread rest of the argument text and the last error number. A table drives the
// plain conversions, with the variables declared and assigned before the text is loaded and read.
// Separate fixtures cover failures, where errors must return instead of ending the run, calls of a
// registered function that reads its own arguments, and number text whose writing is put off.
struct Case {
  const char* name;
  std::string text;
  char sep;
  uint8_t wanted;
  int16_t i;
  int32_t l;
  double f;
  std::string s;
  uint8_t kind;
  std::string rest;
  char last_sep;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReadParam : public CoreFixture, public testing::WithParamInterface<Case> {};

TEST_P(ReadParam, FillsRegistersAndConsumes) {
  const Case& c = GetParam();
  // The variables must exist and hold values before the read, and the LET commands themselves may
  // change the registers, so the known register state is set after them.
  declare("F!,L&,I%,S$,BIG!");
  run_command(cmd::LET, "F!=3.5");
  run_command(cmd::LET, "BIG!=3E10");
  run_command(cmd::LET, "L&=70000");
  run_command(cmd::LET, "I%=-2");
  run_command(cmd::LET, "S$=\"12\"");
  // Registers start from a known state so that "keeps previous value" is visible.
  reg().i = 111;
  reg().l = 222;
  reg().f = 333;
  args(c.text);
  core::read_param(static_cast<uint8_t>(c.sep), c.wanted);
  EXPECT_EQ(reg().i, c.i) << c.name;
  EXPECT_EQ(reg().l, c.l) << c.name;
  EXPECT_DOUBLE_EQ(reg().f, c.f) << c.name;
  EXPECT_EQ(reg().s.str(), c.s) << c.name;
  EXPECT_EQ(reg().kind, c.kind) << c.name;
  EXPECT_EQ(rest(), c.rest) << c.name;
  EXPECT_EQ(reg().last_sep, static_cast<uint8_t>(c.last_sep)) << c.name;
}

// The i column holds the low 16 bits of l: 70000 - 65536 = 4464. A value beyond the 32-bit range,
// such as 3E10, leaves l and i at 0 while f and the text keep it. Rows expecting 111, 222 and 333
// show that a string literal without a number leaves the numeric registers alone, whereas "(1,2)"
// sets them to 0.
const Case kCases[] = {
    {"long literal", "12", ' ', 0, 12, 12, 12.0, "12", core::kLong, "", ' '},
    {"float literal has no integer value", "3.5", ' ', 0, 0, 0, 3.5, "3.5", core::kFloat, "", ' '},
    {"low 16 bits", "70000", ' ', 0, 4464, 70000, 70000.0, "70000", core::kLong, "", ' '},
    {"hex number after dollar", "$1F", ' ', 0, 31, 31, 31, "31", core::kString, "", ' '},
    {"float variable truncates", "f!", ' ', 0, 3, 3, 3.5, "3.500000", core::kFloat, "", ' '},
    {"huge float gives long 0", "BIG!", ' ', 0, 0, 0, 3e10, "30000000000.000000", core::kFloat, "", ' '},
    {"long variable", "L&", ' ', 0, 4464, 70000, 70000, "70000", core::kLong, "", ' '},
    {"integer variable sign-extends", "I%", ' ', 0, -2, -2, -2, "-2", core::kInt, "", ' '},
    {"string variable converts", "S$", ' ', 0, 12, 12, 12, "12", core::kString, "", ' '},
    {"string literal keeps numbers", "\"x\"", ' ', 0, 111, 222, 333, "x", core::kString, "", ' '},
    {"escapes", "\"a\\tb\\n\\.\"", ' ', 0, 111, 222, 333, "a\tb\r\\", core::kString, "", ' '},
    {"file name keeps backslashes", "\"a\\tb\"", ' ', 9, 111, 222, 333, "a\\tb", core::kString, "", ' '},
    {"C:\\. gives one backslash", "\"C:\\.WIN\"", ' ', 1, 111, 222, 333, "C:\\WIN", core::kString, "", ' '},
    {"comma inside quotes does not split", "\"x,y\",2", ',', 0, 111, 222, 333, "x,y", core::kString, "2", ','},
    {"comma inside parentheses does not split", "(1,2),3", ',', 0, 0, 0, 0, "(1,2)", core::kString, "3", ','},
    {"separator not found takes all", "7", ',', 0, 7, 7, 7, "7", core::kLong, "", ','},
    {"list mode stops at semicolon", "1;2,3", 'p', 0, 1, 1, 1, "1", core::kLong, "2,3", ';'},
    {"list mode last item keeps text", "5", 'p', 0, 5, 5, 5, "5", core::kLong, "5", ' '},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadParam, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names, so two row names that differ just in punctuation
                           // would collide.
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class ReadParamErrors : public CoreFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the error mode chosen below is the one in force when the test
    // body starts.
    CoreFixture::SetUp();
    core::error_registers().mode = -1;  // errors return, so they can be looked at
  }
  int16_t last_error() const { return core::error_registers().last_number; }
};

TEST_F(ReadParamErrors, LowerCaseNameFindsUpperCaseVariable) {
  declare("COUNT%");
  run_command(cmd::LET, "COUNT%=9");
  args("count%");
  core::read_param(' ', 0);
  EXPECT_EQ(reg().i, 9);
  EXPECT_EQ(last_error(), 0);
}

// Declaring X% again does not fail; the second LET and the read both reach the newer variable,
// giving 2.
TEST_F(ReadParamErrors, NewestDeclarationWins) {
  declare("X%");
  run_command(cmd::LET, "X%=1");
  declare("X%");
  run_command(cmd::LET, "X%=2");
  args("X%");
  core::read_param(' ', 0);
  EXPECT_EQ(reg().i, 2);
}

// The failed lookup reports 215 and leaves the value 5 in place, yet the kind is expected to be
// kInt, matching the % at the end of the name.
TEST_F(ReadParamErrors, UndeclaredVariableKeepsRegisters) {
  reg().i = 5;
  args("NOPE%");
  core::read_param(' ', 0);
  EXPECT_EQ(last_error(), 215);
  EXPECT_EQ(reg().i, 5);
  EXPECT_EQ(reg().kind, core::kInt);
}

// "12X" starts with digits but is no number as a whole, so the read reports 214 and the kind falls
// back to string.
TEST_F(ReadParamErrors, NoNumberGivesStringKind) {
  args("12X");
  core::read_param(' ', 0);
  EXPECT_EQ(last_error(), 214);
  EXPECT_EQ(reg().kind, core::kString);
}

TEST_F(ReadParamErrors, TypeChecks) {
  args("\"text\"");
  core::read_param(' ', core::kWantNumber);
  EXPECT_EQ(last_error(), 216);
  // Both checks expect 216, so the number is cleared in between; otherwise the first error could
  // make the second check pass.
  core::error_registers().last_number = 0;
  args("12");
  core::read_param(' ', core::kWantString);
  EXPECT_EQ(last_error(), 216);
}

// The declaration alone attaches no memory to A#, so reading it reports 243 and yields a long 0.
TEST_F(ReadParamErrors, AreaVariableWithoutMemory) {
  declare("A#");
  args("A#");
  core::read_param(' ', 0);
  EXPECT_EQ(last_error(), 243);
  EXPECT_EQ(reg().l, 0);
  EXPECT_EQ(reg().kind, core::kLong);
}

// A two-argument function registered for the test: a call consumes its own arguments and
// the closing parenthesis, then the separator after it.
void two_args() {
  // The two reads stay in separate statements because each consumes text: in a single expression
  // C++ would not fix which operand is read first.
  int32_t a = core::read_long(',');
  int32_t b = core::read_long(')');
  core::registers().l = a * 10 + b;
  core::registers().kind = core::kLong;
}

TEST_F(ReadParamErrors, FunctionCallConsumesItsArgumentsAndSeparator) {
  // 200 is 0xC8, the byte that follows @ in the argument text and selects this function.
  functions::register_function(200, two_args);
  // The literal is split after \xC8 because a hex escape takes in all hex digits that follow, so a
  // directly attached 1 would become part of it.
  args(std::string("@\xC8") + "1,2),3");
  core::read_param(',', 0);
  EXPECT_EQ(reg().l, 12);
  EXPECT_EQ(reg().i, 12);  // completed from LongResult
  EXPECT_EQ(rest(), "3");
  EXPECT_EQ(reg().last_sep, ',');
}

// The inner call reads 2 and 3 up to its own parenthesis and gives 23. The next parenthesis ends
// the outer call's second argument, so the outer result is 1 * 10 + 23 = 33, and the comma after
// it is consumed last.
TEST_F(ReadParamErrors, NestedCallClosesBothParentheses) {
  functions::register_function(200, two_args);
  args(std::string("@\xC8") + "1,@\xC8" + "2,3)),4");
  core::read_param(',', 0);
  EXPECT_EQ(reg().l, 10 * 1 + 23);
  EXPECT_EQ(rest(), "4");
}

TEST_F(ReadParamErrors, UnknownFunctionTokenWithoutDefinition) {
  args("@\x60\x05\x00)");  // a user-function call to line 5, which does not exist
  core::read_param(' ', 0);
  EXPECT_EQ(last_error(), 101);
}

// StringResult of a number read from a variable is written out only when it is read: it
// must show the value and number format of the moment of reading, and a later write to the
// register must replace it.
class DeferredText : public CoreFixture {};

TEST_F(DeferredText, ShowsTheFormatAndValueOfTheMomentOfReading) {
  declare("L&,F!");
  run_command(cmd::LET, "L&=70000");
  run_command(cmd::LET, "F!=2.5");
  struct {
    const char* arg;
    const char* text;
  } cases[] = {{"L&", "   70000"}, {"F!", "    2.50"}};
  for (const auto& c : cases) {
    core::number_format().width = 8;
    core::number_format().decimals = 2;
    args(c.arg);
    core::read_param(' ', core::kAny);
    // Format and registers change after the read but before the text is fetched. Text built from
    // the current state would show 1; the expected text still has 70000 padded to width 8, or 2.5
    // with two decimals.
    core::number_format().width = 0;
    core::number_format().decimals = 6;
    reg().l = 1;
    reg().f = 1;
    EXPECT_EQ(reg().s.str(), c.text) << c.arg;
  }
}

TEST_F(DeferredText, AWriteReplacesTheDeferredText) {
  declare("L&");
  run_command(cmd::LET, "L&=42");
  args("L&");
  core::read_param(' ', core::kAny);
  // Assigning must also cancel the pending number text, or the later str() would give 42 instead
  // of the new text.
  reg().s.assign("neu");
  EXPECT_EQ(reg().s.str(), "neu");
  args("L&");
  core::read_param(' ', core::kAny);
  reg().s.push_back('!');  // an edit in place starts from the written-out text
  EXPECT_EQ(reg().s.str(), "42!");
  args("L&");
  core::read_param(' ', core::kAny);
  core::Registers saved = reg();  // a copy keeps the deferral
  // Clearing the original after the copy shows that the copy does not depend on it for its own
  // pending text.
  reg().s.clear();
  EXPECT_EQ(saved.s.str(), "42");
}

}  // namespace
}  // namespace zintar::test
