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
