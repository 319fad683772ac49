// Starting programs from a program: a host executable found through the drive table and
// through PATH, with its command line split as DOS splits it; a .ZIN program started with
// this runtime; the answers for names that are missing or cannot run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/system/system_run.h"

namespace zintar::system::test {
namespace {

namespace fs = std::filesystem;
using zintar::test::make_temp_dir;
using zintar::test::read_file;
using zintar::test::RunOptions;
using zintar::test::run_listing;

std::string helper_dir() { return fs::path(ZINTAR_WRITE_ARGS).parent_path().string(); }

TEST(ProgramStart, RunsAHostProgramThroughTheDriveTable) {
  std::string dir = make_temp_dir("start");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir, "--drive", "T=" + helper_dir()};
  auto r = run_listing(
      "DECLARE N%,S$\n"
      "LET S$=\"T:\\WRITE_ARGS OUT.TXT \";@CHR$(34);\"zwei worte\";@CHR$(34);\" a\\\";@CHR$(34);\"b\"\n"
      "LET N%=@EXEC(S$,12)\n"
      "LET N%=@GT(N%,31)\n"
      "LET S$=N%\n"
      "MSGBOX S$,\"EXEC\",0\n"
      "END\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(wait_for_file(dir + "/OUT.TXT"));
  EXPECT_EQ(read_file(dir + "/OUT.TXT"), "zwei worte\na\"b\n");
  EXPECT_EQ(box_texts(r), std::vector<std::string>{"1"});
  // Show mode 12 counts as 0 (hidden).
  ASSERT_EQ(r.of_type("run").size(), 1u);
  EXPECT_NE(r.of_type("run")[0].find("\"show\":0"), std::string::npos) << r.of_type("run")[0];
}

TEST(ProgramStart, FindsAPlainNameThroughThePath) {
  std::string dir = make_temp_dir("path");
  std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (helper_dir() + ":" + old).c_str(), 1);
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing("RUN \"WRITE_ARGS PFAD.TXT eins\"\nEND\n", o);
  ::setenv("PATH", old.c_str(), 1);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(wait_for_file(dir + "/PFAD.TXT"));
  EXPECT_EQ(read_file(dir + "/PFAD.TXT"), "eins\n");
}

TEST(ProgramStart, StartsAZinProgramWithThisRuntime) {
  std::string dir = make_temp_dir("zin");
  tools::ProgramFile child = zintar::test::assemble_or_fail(
      "ASSIGN #1,\"D:\\KIND.TXT\"\n"
      "REWRITE #1\n"
      "PRINT #1,@ARG$(2)\n"
      "CLOSE #1\n"
      "END\n");
  std::vector<uint8_t> bytes = child.bytes();
  zintar::test::write_file(dir + "/KIND.ZIN", std::string(bytes.begin(), bytes.end()));
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  // Parameter 1 of the started runtime is the program file, 2 the first word after it.
  // 147 starts it and ends this program after the line.
  auto r = run_listing("CHAIN \"D:\\KIND Hallo\"\nMSGBOX \"nicht erreicht\",\"\",0\nEND\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.of_type("msgbox").empty());
  ASSERT_TRUE(wait_for_file(dir + "/KIND.TXT"));
  EXPECT_EQ(read_file(dir + "/KIND.TXT"), "Hallo\r\n");
}

TEST(ProgramStart, AnswersForProgramsThatCannotStart) {
  std::string dir = make_temp_dir("nostart");
  zintar::test::write_file(dir + "/TEXT.EXE", "kein Programm");
  ::chmod((dir + "/TEXT.EXE").c_str(), 0644);
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing(
      "DECLARE S$,N%\n"
      "LET N%=@EXEC(\"D:\\FEHLT.EXE\",1)\nLET S$=N%\n"
      "LET N%=@EXEC(\"D:\\FEHLT\\P.EXE\",1)\nLET S$=S$;\" \";N%\n"
      "LET N%=@EXEC(\"D:\\TEXT\",1)\nLET S$=S$;\" \";N%\n"
      "LET N%=@EXEC(\"\",1)\nLET S$=S$;\" \";N%\n"
      "LET N%=@EXEC(\"KEIN_SOLCHES_PROGRAMM_ZINTAR\",1)\nLET S$=S$;\" \";N%\n"
      "MSGBOX S$,\"EXEC\",0\n"
      "END\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(box_texts(r), std::vector<std::string>{"2 3 11 2 2"});
}

}  // namespace
}  // namespace zintar::system::test

namespace zintar::system::test {
namespace {

// With a command for it in the configuration, leaving Windows runs that command (no
// shell) and the program ends after the line.
TEST(LeaveWindows, RunsTheConfiguredCommandAndEndsTheProgram) {
  std::string dir = make_temp_dir("exitwin");
  zintar::test::write_file(dir + "/z.ini", "[exitwindows]\nrestart = " + std::string(ZINTAR_WRITE_ARGS) +
                                               " NEUSTART.TXT \"neu starten\"\n");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/z.ini", "--drive", "D=" + dir};
  auto r = run_listing("EXITWINDOWS 0\nEXITWINDOWS 3\nMSGBOX \"nicht erreicht\",\"\",0\nEND\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> want = {R"({"type":"exitwindows","code":0,"accepted":false})",
                                   R"({"type":"exitwindows","code":66,"accepted":true})"};
  EXPECT_EQ(r.of_type("exitwindows"), want);
  EXPECT_TRUE(r.of_type("msgbox").empty());
  ASSERT_TRUE(wait_for_file(dir + "/NEUSTART.TXT"));
  EXPECT_EQ(read_file(dir + "/NEUSTART.TXT"), "neu starten\n");
}

}  // namespace
}  // namespace zintar::system::test

namespace zintar::system::test {
namespace {

// The usage count of an instance the run started is 1 while that program runs.
TEST(ProgramStart, ModuleUsageCountsARunningInstance) {
  std::string dir = make_temp_dir("usage");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing(
      "DECLARE S$,H%,N%\n"
      "LET H%=@EXEC(\"sleep 3\",0)\n"
      "LET N%=@GT(H%,31)\n"
      "LET S$=N%\n"
      "LET N%=@MODUSAGE(H%)\n"
      "LET S$=S$;\" \";N%\n"
      "LET N%=@ADD(H%,1)\n"
      "LET N%=@MODUSAGE(N%)\n"
      "LET S$=S$;\" \";N%\n"
      "MSGBOX S$,\"EXEC\",0\n"
      "END\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(box_texts(r), std::vector<std::string>{"1 1 0"});
}

}  // namespace
}  // namespace zintar::system::test
