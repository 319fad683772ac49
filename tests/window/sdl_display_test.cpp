// The SDL2 display, once, under a virtual X server: the same program shows the same pixels
// in a real host window as on the headless screen, and a message box drawn with the window
// system takes a scripted answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gdi/png_io.h"
#include "tests/support/run.h"
#include "tests/window/screenshot_programs.h"

namespace zintar::test {
namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

TEST(SdlDisplay, ShowsWhatTheHeadlessScreenShows) {
  if (!std::filesystem::exists(kXvfbRun))
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb of scripts/packages.txt): the SDL2 display is not tested";
  DrawingProgram figures;
  for (const auto& p : drawing_programs())
    if (p.name == "figures") figures = p;
  ASSERT_FALSE(figures.listing.empty());
  std::string dir = make_temp_dir("sdl");
  tools::ProgramFile prog = assemble_or_fail(figures.listing + "MSGBOX \"Weiter?\",\"Frage\",4\n");
  std::vector<uint8_t> bytes = prog.bytes();
  write_file(dir + "/PROG.ZIN", std::string(bytes.begin(), bytes.end()));
  write_file(dir + "/events", "answer 7\n");
  // The sanitizer build checks for leaks; the host's display libraries have their own.
  std::string lsan = std::string("suppressions=") + ZINTAR_SOURCE_DIR + "/tests/window/host_libraries.supp";
  if (const char* old = std::getenv("LSAN_OPTIONS")) lsan = std::string(old) + ":" + lsan;
  setenv("LSAN_OPTIONS", lsan.c_str(), 1);
  RunResult r = run_command({kXvfbRun, "-a", "-s", "-screen 0 1024x768x24", ZINTAR_EXE, "--screen", "320x240", "--events",
                             dir + "/events", "--transcript", dir + "/t.json", "--screenshot", dir + "/sdl.png",
                             "--timeout", "30", dir + "/PROG.ZIN"},
                            dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("running headless"), std::string::npos) << "SDL2 did not open the display: " << r.err;
  std::string transcript = read_file(dir + "/t.json");
  EXPECT_NE(transcript.find(R"({"type":"msgbox","caption":"Frage","text":"Weiter?","style":4,"answer":7})"),
            std::string::npos)
      << transcript;
  platform::gdi::Surface got, want;
  ASSERT_TRUE(platform::gdi::read_png(dir + "/sdl.png", got));
  ASSERT_TRUE(platform::gdi::read_png(std::string(ZINTAR_SOURCE_DIR) + "/tests/window/reference/figures.png", want));
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  int diff = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) diff += got.at(x, y) != want.at(x, y);
  EXPECT_EQ(diff, 0);
}

// Input through the host as xdotool gives it: a click whose press and release arrive in one
// poll, Alt+Space for the system menu, and the host window's title following the caption.
TEST(SdlDisplay, TakesHostInputAsAPersonGivesIt) {
  if (!std::filesystem::exists(kXvfbRun) || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
  std::string dir = make_temp_dir("sdl-input");
  tools::ProgramFile prog = assemble_or_fail(
      "WINDOW 0,0-400,300\n"
      "CAPTION \"Grüße\"\n"
      "WAITMOUSE\n"
      "PRINT \"geklickt\"\n"
      "WAITKEY\n"
      "PRINT \"fertig\"\n");
  std::vector<uint8_t> bytes = prog.bytes();
  write_file(dir + "/PROG.ZIN", std::string(bytes.begin(), bytes.end()));
  // Keyboard input makes X11 load its input-method modules and unload them again, so their
  // leaks have no library name a suppression could match: the leak check is left to the test
  // above, which runs the same runtime code without typing.
  std::string asan = "detect_leaks=0";
  if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  RunResult r = run_command({kXvfbRun, "-a", "-s", "-screen 0 1024x768x24", "/bin/sh",
                             std::string(ZINTAR_SOURCE_DIR) + "/tests/window/sdl_input.sh", ZINTAR_EXE,
                             dir + "/PROG.ZIN", dir + "/t.json"},
                            dir);
  EXPECT_NE(r.out.find("title: Gr\u00fc\u00dfe"), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.out.find("exit: 0"), std::string::npos) << r.out << r.err;
  std::string t = read_file(dir + "/t.json");
  EXPECT_NE(t.find(R"({"type":"text","row":1,"col":1,"text":"geklickt"})"), std::string::npos) << t;
  // Maximised through the system menu: the whole screen and a little more.
  EXPECT_NE(t.find(R"("rect":[-4,-4,644,484])"), std::string::npos) << t;
  EXPECT_NE(t.find(R"({"type":"text","row":2,"col":1,"text":"fertig"})"), std::string::npos) << t;
}

}  // namespace
}  // namespace zintar::test
