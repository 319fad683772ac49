// The command line as programs see it: parameter 0 names the runtime the DOS way.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

TEST(ProgramParameters, TheRuntimeIsNamedThroughTheDriveThatHoldsIt) {
  std::string exe_dir = std::filesystem::path(ZINTAR_EXE).parent_path().string();
  RunOptions o;
  o.runtime_args = {"--drive", "R=" + exe_dir};
  RunResult r = run_listing("DECLARE S$\nLET S$=@ARG$(0)\nMSGBOX S$,\"Parameter 0\",0\n", o);
  EXPECT_NE(r.transcript_text().find("\"text\":\"R:\\\\zintar\""), std::string::npos) << r.transcript_text() << r.err;
}

}  // namespace
}  // namespace zintar::test

namespace zintar::test {
namespace {

// A headless run must not pay for the display's libraries: the runtime does not name SDL2
// among the libraries it needs (it loads it when a display is opened), and an empty program
// run headless ends normally without it.
TEST(StartUp, TheRuntimeLoadsSdlOnlyForADisplay) {
  RunResult elf = run_command({"/usr/bin/readelf", "-d", ZINTAR_EXE});
  if (elf.exit_code != 0) GTEST_SKIP() << "readelf is not available: " << elf.err;
  EXPECT_NE(elf.out.find("(NEEDED)"), std::string::npos) << elf.out;
  EXPECT_EQ(elf.out.find("libSDL2"), std::string::npos) << elf.out;
  RunResult r = run_listing("END\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace zintar::test
