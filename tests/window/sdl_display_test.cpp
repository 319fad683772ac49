// The SDL2 display, once, under a virtual X server: the same program shows the same pixels
// in a real host window as on the headless screen, and a message box drawn with the window
// system takes a scripted answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "platform/user/cursor_picture.h"
#include "resources/module_resources.h"
#include "tests/support/run.h"
#include "tests/window/screenshot_programs.h"

namespace zintar::test {
namespace {

// An X server of the test's own for the command it runs (tests/support/xvfb_run.sh).
const std::string kXvfbRun = std::string(ZINTAR_SOURCE_DIR) + "/tests/support/xvfb_run.sh";
constexpr const char* kXvfb = "/usr/bin/Xvfb";

TEST(SdlDisplay, ShowsWhatTheHeadlessScreenShows) {
  if (!std::filesystem::exists(kXvfb))
    GTEST_SKIP() << "Xvfb is not installed (package xvfb of scripts/packages.txt): the SDL2 display is not tested";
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
  RunResult r = run_command({kXvfbRun, ZINTAR_EXE, "--screen", "320x240", "--events",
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

#ifdef ZINTAR_CURSOR_PROBE
// The pointer over the host window is our own cursor: the X server shows the picture of the
// cursor the program chose, with its hot spot, inverted pixels as black with a white edge.
TEST(SdlDisplay, ThePointerShowsTheCursorsOfTheModule) {
  if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
  std::string dir = make_temp_dir("sdl-cursor");
  tools::ProgramFile prog = assemble_or_fail(
      "WINDOW 0,0-400,300\nCAPTION \"Zeiger\"\nMOUSESHAPE 11\nWAITKEY\nMOUSESHAPE 1\nWAITKEY\n");
  std::vector<uint8_t> bytes = prog.bytes();
  write_file(dir + "/PROG.ZIN", std::string(bytes.begin(), bytes.end()));
  std::string asan = "detect_leaks=0";  // typing: see TakesHostInputAsAPersonGivesIt
  if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  RunResult r = run_command({kXvfbRun, "/bin/sh",
                             std::string(ZINTAR_SOURCE_DIR) + "/tests/window/sdl_cursor.sh", ZINTAR_EXE,
                             dir + "/PROG.ZIN", ZINTAR_CURSOR_PROBE},
                            dir);
  ASSERT_NE(r.out.find("exit: 0"), std::string::npos) << r.out << r.err;
  std::istringstream out(r.out);
  for (const char* name : {"DRUCKER", "IBEAM"}) {
    SCOPED_TRACE(name);
    const platform::user::CursorTemplate* c = resources::find_cursor(name);
    ASSERT_NE(c, nullptr);
    std::vector<uint8_t> rgba = platform::user::cursor_rgba(*c);
    std::string want, got, line;
    for (int y = 0; y < platform::user::kIconSize; ++y) {
      for (int x = 0; x < platform::user::kIconSize; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * platform::user::kIconSize + x) * 4];
        want += p[3] == 0 ? '.' : p[0] ? 'F' : '0';
      }
      want += '\n';
    }
    int w = 0, h = 0, hx = -1, hy = -1;
    ASSERT_TRUE(out >> w >> h >> hx >> hy) << r.out << r.err;
    std::getline(out, line);
    for (int y = 0; y < h && std::getline(out, line); ++y) got += line + "\n";
    EXPECT_EQ(w, platform::user::kIconSize);
    EXPECT_EQ(h, platform::user::kIconSize);
    EXPECT_EQ(hx, c->hot_x);
    EXPECT_EQ(hy, c->hot_y);
    EXPECT_EQ(got, want);
  }
}
#endif

// Input through the host as xdotool gives it: a click whose press and release arrive in one
// poll, Alt+Space for the system menu, and the host window's title following the caption.
TEST(SdlDisplay, TakesHostInputAsAPersonGivesIt) {
  if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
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
  RunResult r = run_command({kXvfbRun, "/bin/sh",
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
