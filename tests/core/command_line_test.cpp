// The runtime's own command line: help, version, bad usage, the events file, --trace.
#include <gtest/gtest.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

TEST(CommandLine, HelpAndVersion) {
  RunResult h = run_command({ZINTAR_EXE, "--help"});
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_NE(h.out.find("usage: zintar"), std::string::npos);
  RunResult v = run_command({ZINTAR_EXE, "--version"});
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out.rfind("zintar ", 0), 0u);
}

TEST(CommandLine, BadUsageIsExit64WithAMessage) {
  for (std::vector<std::string> argv : {std::vector<std::string>{ZINTAR_EXE, "--bogus"},
                                        {ZINTAR_EXE, "--timeout", "soon"},
                                        {ZINTAR_EXE, "--screen", "10x10"},
                                        // Help and version words of other tools are not program names.
                                        {ZINTAR_EXE, "-h"},
                                        {ZINTAR_EXE, "-?"},
                                        {ZINTAR_EXE, "-v"}}) {
    RunResult r = run_command(argv);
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

TEST(CommandLine, ParametersAfterTheProgramBelongToIt) {
  RunOptions o;
  o.program_args = {"--headless", "b"};
  RunResult r = run_listing("DECLARE S$\nLET S$=%ARGCOUNT\nMSGBOX S$,\"\",0\n", o);
  EXPECT_NE(r.transcript_text().find("\"text\":\"3\""), std::string::npos) << r.transcript_text();
}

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
