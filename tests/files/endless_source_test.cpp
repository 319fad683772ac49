// Commands that read a source without an end (a device: no line end, no Ctrl-Z, no end of
// file) run inside one program line; --timeout still ends the run on time, and a copy that
// was stopped leaves no partial destination.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

TEST(EndlessSource, TimeoutEndsReadsAndCopiesInsideOneLine) {
  struct Case {
    const char* what;
    std::string program;
  } cases[] = {
      {"INPUT # of a line without end", "ASSIGN #1,\"D:\\ENDLOS.TXT\"\nRESET #1\nDECLARE A$\nINPUT #1,A$\n"},
      {"area load", "DECLARE TXT#\nAREADIM TXT#,2000\nAREALOAD TXT#,\"D:\\ENDLOS.TXT\"\n"},
      {"copy", "COPYFILE \"D:\\ENDLOS.TXT\">\"D:\\KOPIE.DAT\"\n"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.work_dir = make_temp_dir("endless");
    std::filesystem::create_symlink("/dev/zero", o.work_dir + "/ENDLOS.TXT");
    o.runtime_args = {"--drive", "D=."};
    o.timeout = 1;
    o.kill_after = 30;
    auto start = std::chrono::steady_clock::now();
    RunResult r = run_listing(c.program + "MSGBOX \"nie erreicht\",\"\",0\n", o);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.exit_code, 124) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("outlived --timeout"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_LT(took, 15) << c.what;
    EXPECT_TRUE(r.of_type("msgbox").empty()) << c.what << ": " << r.transcript_text();
    EXPECT_FALSE(std::filesystem::exists(o.work_dir + "/KOPIE.DAT")) << c.what;
  }
}

}  // namespace
}  // namespace zintar::test
