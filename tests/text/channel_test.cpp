// PRINT and INPUT on file channels, end to end: the bytes PRINT writes to a text handle, and
// INPUT reading them back into each variable type.
#include <gtest/gtest.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

// Maps drive D to the test's directory, so that a file written as D:\OUT.TXT can be read on the
// host as dir/OUT.TXT.
RunResult run_in_dir(const std::string& listing, const std::string& dir) {
  RunOptions opt;
  opt.work_dir = dir;
  opt.runtime_args = {"--drive", "D=" + dir};
  return run_listing(listing, opt);
}

TEST(ChannelText, PrintWritesTheItemsAndRecordEnds) {
  std::string dir = make_temp_dir("print-channel");
  RunResult r = run_in_dir(R"(DECLARE I%,L&,F!,S$
LET I%=-42
LET L&=100000
LET F!=3.5
LET S$="Grüße"
ASSIGN #1,"D:\OUT.TXT"
REWRITE #1
PRINT #1,1,2
PRINT #1,1;2
PRINT #1,I%;L&;F!
PRINT #1,"a",S$,
PRINT #1,"b";
PRINT #1
NUMWIDTH 6
STRWIDTH 3
DECIMALS 2
PRINT #1,I%;"|";S$;"x";2.345
DECIMALS -1
NUMWIDTH 0
PRINT #1,F!
PRINT #1,"n"
CLOSE #1
)", dir);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.transcript_text();
  // A comma writes one blank and a semicolon nothing; either at the end keeps the line open, so
  // "b" joins the line before. Widths pad on the left and never cut: the five letters of S$ pass a
  // width of 3. STRWIDTH is not reset, so the last "n" still gets two blanks.
  EXPECT_EQ(read_file(dir + "/OUT.TXT"),
            "1 2\r\n"
            "12\r\n"
            "-421000003.500000\r\n"
            "a Gr\xfc\xdf" "e b\r\n"
            "   -42  |Gr\xfc\xdf" "e  x  2.35\r\n"
            "3.5000000000E+00\r\n"
            "  n\r\n");
  EXPECT_TRUE(r.of_type("text").empty()) << "nothing went to the window";
}

TEST(ChannelText, InputReadsLinesIntoEachVariableType) {
  std::string dir = make_temp_dir("input-channel");
  // Mixes the line ends CR LF, LF and CR, each of which must end exactly one line.
  write_file(dir + "/IN.TXT", "Zeile eins\r\n70000\n-7\r\n2.5\rkeine Zahl\r\n");
  RunResult r = run_in_dir(R"(DECLARE S$,I%,L&,F!,G!,T$
ASSIGN #2,"D:\IN.TXT"
RESET #2
INPUT #2,S$
INPUT #2,I%
INPUT #2,L&
INPUT #2,F!
INPUT #2,G!
INPUT #2,T$
LET T$=S$;"|";I%;"|";L&;"|";F!;"|";G!;"|";T$;"|";$INPUTTEXT;"|";%IOSTATUS
MSGBOX T$,"INPUT",0
CLOSE #2
)", dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(r.of_type("msgbox").size(), 1u) << r.transcript_text();
  // 70000 does not fit the 16-bit I% and wraps to 70000 - 65536 = 4464. Text that is no number
  // gives 0, and reading past the last line gives an empty string with status 0.
  EXPECT_EQ(r.of_type("msgbox")[0],
            R"({"type":"msgbox","caption":"INPUT","text":"Zeile eins|4464|-7|2.500000|0.000000|||0","style":0,"answer":1})");
  EXPECT_TRUE(r.of_type("text").empty()) << "INPUT #n echoes nothing";
}

TEST(ChannelText, AChannelThatIsNotOpenLeavesTheVariableAndSetsTheStatus) {
  std::string dir = make_temp_dir("input-closed");
  RunResult r = run_in_dir(R"(DECLARE S$,N%
LET S$="vorher"
ASSIGN #3,"D:\NONE.TXT"
INPUT #3,S$
LET N%=%IOSTATUS
PRINT #3,"x"
LET S$=S$;" ";N%;" ";%IOSTATUS
MSGBOX S$,"",0
)", dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(r.of_type("msgbox").size(), 1u) << r.transcript_text();
  // ASSIGN alone does not open the channel. The first 103 was saved after INPUT, the second is
  // read after PRINT, and S$ still has its old text.
  EXPECT_NE(r.of_type("msgbox")[0].find("\"text\":\"vorher 103 103\""), std::string::npos) << r.of_type("msgbox")[0];
}

}  // namespace
}  // namespace zintar::test
