// Scrolls of the text grid played in a batch must leave every picture as drawing each scroll
// at once does: every end-to-end case, every example and programs that scroll a lot with
// colours, grid fonts, boxes, graphics, pixel reads, saved bitmaps, window sizes and typed
// input run once as built and once with --no-scroll-batching, with screenshots taken at
// several points along the way, and both runs must leave the same transcript, text dump,
// screenshots and files.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/both_ways.h"
#include "tests/e2e/case_file.h"
#include "tests/support/run.h"

namespace fs = std::filesystem;

namespace zintar::test {
namespace {

constexpr const char* kSlowSwitch = "--no-scroll-batching";

class EveryCase : public testing::TestWithParam<Case> {};

TEST_P(EveryCase, LooksTheSameWithScrollsInBatches) {
  std::string preamble;
  Sections sec = sections(read_file(GetParam().path.string()), preamble);
  RunOptions opt;
  opt.events = sec.get("events");
  opt.runtime_args = words(sec.get("args"));
  opt.program_args = words(sec.get("params"));
  expect_same_both_ways(GetParam().name, sec.get("program"), opt, kSlowSwitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryCase, testing::ValuesIn(find_cases(ZINTAR_CASES_DIR)),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(ScrollBatchingDiff, EveryExampleLooksTheSame) {
  int seen = 0;
  for (const auto& e : fs::directory_iterator(fs::path(ZINTAR_SOURCE_DIR) / "examples")) {
    if (e.path().extension() != ".zas") continue;
    ++seen;
    RunOptions opt;
    opt.events = "after 40\nscreenshot @DIR@/mid.png\nkey 13\n";
    expect_same_both_ways("example_" + e.path().stem().string(), read_file(e.path().string()), opt, kSlowSwitch);
  }
  EXPECT_GT(seen, 0);
}

// Lines that scroll the grid: N of them, each in the colours and grid font its number picks,
// some filling their row to the last column (the row ends by wrapping).
std::string scrolling_lines(const std::string& counter, int n) {
  return "LET " + counter + "=0\nWHILE @LT(" + counter + "," + std::to_string(n) +
         ")\n"
         "  COLOR @MOD(" + counter + ",16),@MOD(@ADD(" + counter + ",5),16)\n"
         "  FONT @MOD(" + counter + ",3)\n"
         "  PRINT \"Zeile \";" + counter + ";\" \";@MUL(" + counter + "," + counter + ")\n"
         "  WHEN @EQ(@MOD(" + counter + ",7),3): PRINT \"" + std::string(80, 'W') + "\"\n"
         "  INC " + counter + "\nWEND\n";
}

struct LookCase {
  const char* name;
  std::string program;
  std::string events;
};

std::vector<LookCase> look_cases() {
  std::vector<LookCase> v;
  // A frameless window over the whole screen: the backing image and the client area are
  // one size. Graphics between the scrolls, pixels read back and printed, screenshots while
  // the grid scrolls.
  v.push_back({"frameless_graphics_and_pixels",
               "WINSTYLE 80\nWINDOW 0,0-640,480\nDECLARE K%,J%\n" + scrolling_lines("K%", 60) +
                   "PEN 0,3,@RGB(31,0,0)\nBRUSH 1,@RGB(0,20,31)\nRECT 300,380-600,470\n"
                   "PRINT @POINT(310,400);\" \";@POINT(10,470);\" \";@POINT(639,479)\n" +
                   scrolling_lines("J%", 40) +
                   "ELLIPSE 20,20-200,150\nLINE 0,0-639,479\nFILL 100,80,0\n" +
                   "SAVEBMP \"MITTE.BMP\",0,0-640,480\n" + scrolling_lines("K%", 45) +
                   "PRINT @POINT(100,80);\" \";@POINT(5,5)\nSAVEBMP \"ENDE.BMP\",0,200-640,480\n"
                   // A window made after the scrolls gets the handle it would have got, and
                   // the screen shows it over the scrolling text.
                   "DECLARE D%\nLET D%=@DIALOG(%HWND,\"Kunde\",50,50,300,200)\nPRINT \"Dialog \";D%\n" +
                   scrolling_lines("J%", 80) + "WAITKEY\n",
               "after 30\nscreenshot @DIR@/a.png\nafter 300\nscreenshot @DIR@/b.png\nafter 200\n"
               "screenshot @DIR@/c.png\nafter 400\nscreenshot @DIR@/d.png\nkey 13\n"});
  // A framed window smaller than the screen, with a caption and a menu bar: the client area
  // is a part of the window's surface and of the backing image. Sized again, cleared and
  // repainted between the scrolls, with a box on the grid.
  v.push_back({"framed_window_sized_and_cleared",
               "WINDOW 20,30-500,400\nCAPTION \"Rollen\"\nMENUITEM 1,\"&Datei\"\nDECLARE K%\n" +
                   scrolling_lines("K%", 50) + "WINDOW 10,10-420,300\n" + scrolling_lines("K%", 70) +
                   "TBOX 2,2-6,30;1\nPRINT \"im Kasten\"\n" + scrolling_lines("K%", 80) +
                   "REPAINT\n" + scrolling_lines("K%", 85) + "CLS 31744\n" + scrolling_lines("K%", 120) +
                   "PRINT @POINT(3,3)\nWAITKEY\n",
               "after 25\nscreenshot @DIR@/a.png\nafter 400\nscreenshot @DIR@/b.png\nafter 150\n"
               "screenshot @DIR@/c.png\nkey 13\n"});
  // Typed input between scrolls: the caret sits on the last row while the program waits.
  v.push_back({"input_on_the_last_row",
               "DECLARE K%,S$\n" + scrolling_lines("K%", 40) + "INPUT S$\nPRINT \"gelesen: \";S$\n" +
                   scrolling_lines("K%", 50) + "INPUT S$\n" + scrolling_lines("K%", 60) + "WAITKEY\n",
               "screenshot @DIR@/a.png\ntype Hallo\nscreenshot @DIR@/b.png\nkey 13\ntype Welt\nkey 13\n"
               "screenshot @DIR@/c.png\nkey 13\n"});
  // A grid smaller than the window (the window-size command) and a screen whose width is
  // no multiple of the cell: rows and strips end inside the client area.
  v.push_back({"grid_smaller_than_the_window",
               "WINDOW 0,0-333,222\nDECLARE K%\n" + scrolling_lines("K%", 45) + "WINDOW 0,0-600,400\n" +
                   scrolling_lines("K%", 90) + "WAITKEY\n",
               "after 100\nscreenshot @DIR@/a.png\nkey 13\n"});
  return v;
}

TEST(ScrollBatchingDiff, ProgramsThatScrollLookTheSameAtEveryLook) {
  for (const LookCase& c : look_cases()) {
    SCOPED_TRACE(c.name);
    RunOptions opt;
    opt.events = c.events;
    opt.runtime_args = {"--screen", "641x481"};
    expect_same_both_ways(c.name, c.program, opt, kSlowSwitch);
    opt.runtime_args = {"--screen", "640x480", "--depth", "8"};
    expect_same_both_ways(std::string(c.name) + "_8bit", c.program, opt, kSlowSwitch);
  }
}

}  // namespace
}  // namespace zintar::test
