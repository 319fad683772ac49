// The edit box confirmed with more lines than the element list holds: its first 10000 lines
// become the elements, the rest is dropped, and a line end after the last line makes no
// empty element of its own. Run end to end with the lines typed into the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

struct LinesCase {
  const char* name;
  int lines;          // lines typed, each "x" but the ones named below
  bool final_end;     // a line end after the last line
  int want_last;      // %LISTLAST afterwards
  const char* want_at_last;
};

// The typed lines: all "x", the last one "ende"; beyond 10000 lines the 10000th is
// "schnitt", so that the element where the list is cut shows.
std::string typed_text(const LinesCase& c) {
  std::string text;
  for (int i = 0; i < c.lines; ++i) {
    const char* line = i == c.lines - 1 ? "ende" : (c.lines > 10000 && i == 9999) ? "schnitt" : "x";
    text += line;
    if (i < c.lines - 1 || c.final_end) text += "\\r\\n";
  }
  return text;
}

class EditBoxLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(EditBoxLines, TakesAtMostTheListsCapacity) {
  const LinesCase& c = GetParam();
  const std::string listing =
      "DECLARE I%,S$\n"
      "WINDOW 0,0-640,440\n"
      "LISTADD \"alt\"\n"
      "LET I%=@EDITDLG(\"Zeilen\",1)\n"
      "LET S$=I%,%DLGRESULT,%LISTLAST,@LISTELEM$(%LISTLAST),@LISTELEM$(0)\n"
      "MSGBOX S$,\"Liste\",0\n";
  RunOptions opt;
  opt.events = "text 101 \"" + typed_text(c) + "\"\npress 1\nanswer 1\n";
  RunResult r = run_listing(listing, opt);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> boxes = r.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << r.transcript_text();
  std::string want = "\"text\":\"1 1 " + std::to_string(c.want_last) + " " + c.want_at_last + " " +
                     (c.lines == 1 ? c.want_at_last : "x") + "\"";
  EXPECT_NE(boxes[0].find(want), std::string::npos) << boxes[0] << "\nwanted " << want;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EditBoxLines,
    ::testing::Values(LinesCase{"OneLine", 1, true, 0, "ende"},
                      LinesCase{"OneBelowCapacity", 9999, true, 9998, "ende"},
                      LinesCase{"CapacityWithLineEnd", 10000, true, 9999, "ende"},
                      LinesCase{"CapacityWithoutLineEnd", 10000, false, 9999, "ende"},
                      LinesCase{"OneBeyond", 10001, true, 9999, "schnitt"},
                      LinesCase{"ManyBeyond", 10500, false, 9999, "schnitt"}),
    [](const ::testing::TestParamInfo<LinesCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zintar::test
