// --timeout ends a run on time however slow its lines are: the clock is read on every look,
// not every so many lines, and a line that renders text in a huge new font stops drawing
// once the run is to end.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

TEST(Timeout, EndsALoopOfSlowLinesOnTime) {
  // Every line makes a new font of the largest size, turned 45 degrees, and draws 90
  // characters with it, none of them rendered before in that font.
  std::string text;
  for (char c = '!'; c <= '~'; ++c)
    if (c != '"' && c != '{' && c != '}') text += c;
  std::string listing = "DECLARE H%\nWINDOW 0,0-640,480\nTEXTANGLE 450\nLET H%=2000\nRUNDE:\n"
                        "LET H%=@ADD(H%,1)\nSETFONT \"Arial\",H%,32767,0,0,0\nTEXTAT 10,10,\"" + text +
                        "\"\nGOTO \"RUNDE\"\n";
  RunOptions o;
  o.timeout = 1;
  o.kill_after = 30;
  auto start = std::chrono::steady_clock::now();
  RunResult r = run_listing(listing, o);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.exit_code, 124) << r.err;
  EXPECT_NE(r.err.find("outlived --timeout"), std::string::npos) << r.err;
  EXPECT_LT(took, 10) << "--timeout 1 overshot";
}

}  // namespace
}  // namespace zintar::test
