// Splitting command lines the way DOS and Windows programs do, and the command-line and
// environment functions of the language.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/api.h"
#include "core/interp.h"
#include "core/dispatch.h"
#include "core/services.h"
#include "core/subsystems.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "platform/process/command_line.h"
#include "tests/support/run.h"
#include "tests/support/runtime.h"

namespace zintar::system {
namespace {

using platform::process::split_command_line;
using Words = std::vector<std::string>;

TEST(CommandLine, SplitsAsDosProgramsExpect) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"PROG", {"PROG"}},
      {"  C:\\TOOLS\\PROG.EXE  a   b ", {"C:\\TOOLS\\PROG.EXE", "a", "b"}},
      {"\"C:\\Mit Blank\\P.EXE\" x", {"C:\\Mit Blank\\P.EXE", "x"}},
      {"P \"zwei worte\" drei", {"P", "zwei worte", "drei"}},
      {"P a\"b c\"d", {"P", "ab cd"}},
      {"P \\\\server\\share", {"P", "\\\\server\\share"}},   // backslashes before no quote stay
      {"P a\\\"b", {"P", "a\"b"}},                          // 2n+1: a literal quote
      {"P \"a\\\\\" b", {"P", "a\\", "b"}},                 // 2n: n backslashes, the quote closes
      {"P \"say \"\"hi\"\"\"", {"P", "say \"hi\""}},        // "" inside quotes
      {"P\tx", {"P", "x"}},
      {"P \"\"", {"P", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
}

class SystemFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    // No configuration file of the user's is read.
    ::setenv("XDG_CONFIG_HOME", zintar::test::make_temp_dir("config").c_str(), 1);
    zintar::test::fresh_runtime();
    install_system();
    core::error_registers().mode = -1;
  }
  core::Registers& call(uint8_t token, const std::string& args) {
    text_ = Text(args);
    core::args() = core::ArgText(text_);
    core::error_registers().last_number = 0;
    functions::call_function(token);
    return core::registers();
  }
  int last_error() const { return core::error_registers().last_number; }
  Text text_;
};

TEST_F(SystemFunctions, EnvironmentVariablesByNameInAnyCase) {
  ::setenv("ZINTAR_PROBE", "Stra\xC3\x9F" "e", 1);
  EXPECT_EQ(call(fn::ENV_S, "\"zintar_probe\")").s, Text("Stra\xDF" "e"));  // in Windows-1252
  ::unsetenv("ZINTAR_PROBE");
  EXPECT_EQ(call(fn::ENV_S, "\"ZINTAR_PROBE\")").s, Text(""));
}

TEST_F(SystemFunctions, CommandLineParametersByNumber) {
  core::set_program_params({Text("/opt/zintar/zintar")});  // a bound program: no parameters
  EXPECT_EQ(call(fn::ARG_S, "0)").s, Text("/opt/zintar/zintar"));
  EXPECT_EQ(last_error(), 0);
  call(fn::ARG_S, "1)");
  EXPECT_EQ(last_error(), 208);
  core::set_program_params({Text("/opt/zintar/zintar"), Text("eins")});
  EXPECT_EQ(call(fn::ARG_S, "1)").s, Text("eins"));
  call(fn::ARG_S, "-1)");
  EXPECT_EQ(last_error(), 208);
}

// Port ids that were never opened, or were closed, get the invalid-id answer from every
// serial function; nothing acts on another descriptor.
TEST_F(SystemFunctions, SerialCallsCheckThePortId) {
  EXPECT_EQ(call(fn::COMWRITE, "0,\"x\")").l, -1);
  EXPECT_EQ(call(fn::COMWRITE, "7,\"x\")").l, -1);
  EXPECT_EQ(call(fn::COMWRITE, "-3,\"x\")").l, -1);
  EXPECT_EQ(call(fn::COMCLOSE, "1)").l, -1);
  EXPECT_EQ(call(fn::COMDCB, "\"COM2:9600,n,8,1\")").l, -1);
  EXPECT_EQ(call(fn::COMTIMEOUTS, "2,-1,-1,-1,-1,-1,-1)").l, -1);
  EXPECT_EQ(call(fn::COMERR, "0)").l, 0x8000);
  EXPECT_EQ(call(fn::COMREAD_S, "0,10)").s, Text(""));
  EXPECT_EQ(call(fn::COMOPEN, "\"COM5\",64,64)").l, -1);
  EXPECT_EQ(call(fn::COMOPEN, "\"LPT1\",64,64)").l, -1);
}

}  // namespace
}  // namespace zintar::system
