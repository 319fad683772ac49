// The runtime's own command line: help, version, bad usage, the events file, --trace.
#include <gtest/gtest.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

// The usage text may stand anywhere in the output, but the version must open with the word and a
// blank: rfind with position 0 can match only at the very start.
TEST(CommandLine, HelpAndVersion) {
  RunResult h = run_command({ZINTAR_EXE, "--help"});
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_NE(h.out.find("usage: zintar"), std::string::npos);
  RunResult v = run_command({ZINTAR_EXE, "--version"});
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out.rfind("zintar ", 0), 0u);
}

TEST(CommandLine, BadUsageIsExit64WithAMessage) {
  // Only the first list names its type. The loop deduces its element type from that one, and the
  // bare braces after it convert to it, so a typed list has to stay in front.
  for (std::vector<std::string> argv : {std::vector<std::string>{ZINTAR_EXE, "--bogus"},
                                        {ZINTAR_EXE, "--timeout", "soon"},
                                        {ZINTAR_EXE, "--screen", "10x10"},
                                        // Help and version words of other tools are not program names.
                                        {ZINTAR_EXE, "-h"},
                                        {ZINTAR_EXE, "-?"},
                                        {ZINTAR_EXE, "-v"}}) {
    RunResult r = run_command(argv);
    // argv[0] is the same in each case, so the failing option is what tells the cases apart.
    EXPECT_EQ(r.exit_code, 64) << argv[1];
    EXPECT_NE(r.err.find("zintar: "), std::string::npos) << argv[1];
    EXPECT_NE(r.err.find("--help"), std::string::npos) << argv[1];
  }
}

TEST(CommandLine, AnEventsFileWithAnUnknownEventIsRefusedWithItsLine) {
  RunOptions o;
  o.events = "answer 1\nexplode 3\n";
  RunResult r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 64);
  EXPECT_NE(r.err.find(":2: unknown event 'explode'"), std::string::npos) << r.err;
}

// Every number of the events file is checked against its range when the file is read: a
// value the window system would wrap around is refused with the file and line, exit 64.
TEST(CommandLine, EventNumbersOutOfRangeAreRefusedWithTheirLine) {
  struct Case {
    const char* event;
    const char* why;
  } cases[] = {
      {"click 2147483647 5", "click: X must be a whole number from -32768 to 32767"},
      {"move screen 0 -40000", "move: Y must be a whole number from -32768 to 32767"},
      {"down 0x7fffffff 1", "down: X must be"},
      {"up 1 99999999999999999999", "up: Y must be"},
      {"rclick 1 2x", "rclick: Y must be"},
      {"resize 40000 10", "resize: the width must be a whole number from 0 to 32767"},
      {"key 300", "key: the virtual-key code must be a whole number from 1 to 255"},
      {"menu -1", "menu: the command identifier must be"},
      {"syscommand 70000", "syscommand: the system command must be"},
      {"answer 99999", "answer: the button number must be"},
      {"press 70000", "press: the control identifier must be"},
      {"text -1 Hallo", "text: the control identifier must be"},
      {"select 100 40000", "select: the item number must be a whole number from 0 to 32767"},
      {"dblclick 0x10000 1", "dblclick: the control identifier must be"},
      {"after 99999999999\nclose", "after needs a count of pump calls"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.events = std::string("answer 1\n") + c.event + "\n";
    RunResult r = run_listing("MSGBOX \"x\",\"\",0\n", o);
    EXPECT_EQ(r.exit_code, 64) << c.event;
    EXPECT_NE(r.err.find(std::string(":2: ") + c.why), std::string::npos) << c.event << ": " << r.err;
    // The listing would show a message box at once, so an empty transcript proves that the whole
    // events file is checked before the first program line.
    EXPECT_TRUE(r.transcript.empty()) << c.event << ": nothing runs";
  }
  // The ends of the ranges are taken.
  RunOptions o;
  // Both ends of the coordinate range, hexadecimal with and without a sign (-0x10 is -16), a width
  // of 0 and the highest key code, 0xFF = 255.
  o.events = "move screen -32768 32767\nclick 0x10 -0x10\nresize 0 32767\nkey 0xFF\nanswer 1\n";
  RunResult r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

// The first parameter is spelled like an option of the runtime, yet it has to reach the program.
// Two parameters give a count of 3, one more than are passed here.
TEST(CommandLine, ParametersAfterTheProgramBelongToIt) {
  RunOptions o;
  o.program_args = {"--headless", "b"};
  RunResult r = run_listing("DECLARE S$\nLET S$=%ARGCOUNT\nMSGBOX S$,\"\",0\n", o);
  EXPECT_NE(r.transcript_text().find("\"text\":\"3\""), std::string::npos) << r.transcript_text();
}

// The condition is 0, so the body of the IF is not executed and must be missing from the trace.
// Line numbers are set right-aligned in five columns, followed by two blanks, on standard error.
TEST(CommandLine, TraceShowsEveryExecutedLineReadably) {
  RunOptions o;
  o.runtime_args = {"--trace"};
  RunResult r = run_listing("DECLARE I%\nIF 0\nINC I%\nENDIF\n", o);
  EXPECT_NE(r.err.find("    1  DECLARE I%"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("    2  IF 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("INC I%"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zintar::test
