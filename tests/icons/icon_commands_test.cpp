// The icon commands of files and modules run end to end: icon n of icon files made by
// icotool and of 16- and 32-bit executables drawn on the screen and on the backing image
// (the screenshot is compared with the fixtures' pictures), and warning 224 naming the file
// or icon for whatever cannot be drawn. The module command with the runtime's own instance
// handle runs in the test's process, where that handle can be asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/png_io.h"
#include "platform/user/module_instance.h"
#include "platform/user/user.h"
#include "tests/icons/icon_fixtures.h"
#include "tests/support/runtime.h"
#include "ui/units.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"

namespace zintar::test {
namespace {

using platform::gdi::Surface;

struct Placed {
  const char* line;     // the program line
  int x, y;             // where it draws
  const char* shows;    // the picture it shows; nullptr: nothing, and a warning
  const char* warning;  // the detail of warning 224
};

// On the frameless window covering the 320 x 240 screen; the boxes of the warnings cover the
// middle of the screen, from y = 60 to 180.
const Placed kPlaced[] = {
    {"FILEICON \"D:\\TWO.ICO\",0,4,4", 4, 4, "face32.png", nullptr},
    {"FILEICON \"d:\\sizes.ico\",0,44,4", 44, 4, "face32.png", nullptr},
    {"FILEICON \"D:\\D1.ICO\",0,84,4", 84, 4, "mono32.png", nullptr},
    {"FILEICON \"D:\\D8.ICO\",0,124,4", 124, 4, "check32.png", nullptr},
    {"FILEICON \"D:\\D24.ICO\",0,164,4", 164, 4, "face32.png", nullptr},
    {"FILEICON \"D:\\D32.ICO\",0,204,4", 204, 4, "many32.png", nullptr},
    {"FILEICON \"D:\\PNG.ICO\",0,244,4", 244, 4, "face32.png", nullptr},
    {"FILEICON \"D:\\ICONS16.EXE\",0,4,196", 4, 196, "face32.png", nullptr},
    {"FILEICON \"D:\\ICONS16.EXE\",1,44,196", 44, 196, "check32.png", nullptr},
    {"FILEICON \"D:\\ICONS32.EXE\",0,84,196", 84, 196, "face32.png", nullptr},
    {"FILEICON \"D:\\ICONS32.EXE\",1,124,196", 124, 196, "check32.png", nullptr},
    // What cannot be drawn: an index beyond the count, a damaged file, a missing one, a
    // file that is no icon file, and module handles that name no module.
    {"FILEICON \"D:\\TWO.ICO\",1,164,196", 164, 196, nullptr, "D:\\TWO.ICO"},
    {"FILEICON \"D:\\ICONS16.EXE\",2,204,196", 204, 196, nullptr, "D:\\ICONS16.EXE"},
    {"FILEICON \"D:\\CUT.ICO\",0,244,196", 244, 196, nullptr, "D:\\CUT.ICO"},
    {"FILEICON \"D:\\PAST.ICO\",0,284,196", 284, 196, nullptr, "D:\\PAST.ICO"},
    {"FILEICON \"D:\\FEHLT.ICO\",0,284,4", 284, 4, nullptr, "D:\\FEHLT.ICO"},
    {"FILEICON \"D:\\face32.png\",0,4,44", 4, 44, nullptr, "D:\\face32.png"},
    {"MODICON 12345,\"KNOPF1\",44,44", 44, 44, nullptr, "KNOPF1"},
    {"MODICON %HWND,\"KNOPF1\",84,44", 84, 44, nullptr, "KNOPF1"},
    {"MODICON 70000,1,124,44", 124, 44, nullptr, "1"},
};

// Empty when the screen shows the picture at x, y over the background, else the first
// difference.
std::string differences(const Surface& s, int x0, int y0, const char* shows, uint32_t background) {
  Picture want;
  if (shows) want = picture(shows);
  int w = shows ? want.width : 32, h = shows ? want.height : 32;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t expected = shows && want.at(x, y) >= 0 ? static_cast<uint32_t>(want.at(x, y)) : background;
      uint32_t got = s.at(x0 + x, y0 + y) & 0xFFFFFF;
      if (got != expected)
        return "at " + std::to_string(x0 + x) + "," + std::to_string(y0 + y) + ": " + std::to_string(got) +
               " instead of " + std::to_string(expected);
    }
  return "";
}

std::string json_text(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

TEST(FileIcons, DrawOnScreenAndImageOrWarnWithTheFileName) {
  RunOptions o;
  o.work_dir = make_temp_dir("file-icons");
  o.runtime_args = {"--screen", "320x240", "--drive", "D=" + icon_fixtures(), "--screenshot", "end.png"};
  // The first warning comes before the window exists; at the second the screen is taken
  // before the box's end repaints the window from the backing image.
  o.events = "answer 1\nscreenshot box.png\nanswer 1\n";
  // A grey background, so that transparent pixels show as what they are.
  std::string listing = "FILEICON \"D:\\TWO.ICO\",0,4,4\nWINSTYLE 80\nWINDOW 0,0-320,240\n"
                        "PEN 5,1,0\nBRUSH 1,16912\nRECT 0,0-321,241\n";
  std::vector<std::string> boxes = {"{\"type\":\"msgbox\",\"caption\":\"ICON nicht vorhanden: D:\\\\TWO.ICO\","
                                    "\"text\":\"Zeile      1 !\",\"style\":49,\"answer\":1}"};
  int line = 6;
  for (const Placed& p : kPlaced) {
    listing += std::string(p.line) + "\n";
    ++line;
    if (!p.warning) continue;
    std::string n = std::to_string(line);
    boxes.push_back("{\"type\":\"msgbox\",\"caption\":\"ICON nicht vorhanden: " + json_text(p.warning) +
                    "\",\"text\":\"Zeile " + std::string(6 - n.size(), ' ') + n + " !\",\"style\":49,\"answer\":1}");
  }
  RunResult r = run_listing(listing, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.of_type("msgbox"), boxes);

  Surface box, end;
  ASSERT_TRUE(platform::gdi::read_png(o.work_dir + "/box.png", box));
  ASSERT_TRUE(platform::gdi::read_png(o.work_dir + "/end.png", end));
  uint32_t grey = end.at(2, 2) & 0xFFFFFF;
  ASSERT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
  ASSERT_NE(grey, 0xFFFFFFu);
  for (const Placed& p : kPlaced) {
    // The screen while the box is open (the icons above it), and the window repainted from
    // the backing image at the end.
    if (p.y < 40 || p.y >= 190) {
      EXPECT_EQ(differences(box, p.x, p.y, p.shows, grey), "") << p.line << " on the screen";
    }
    EXPECT_EQ(differences(end, p.x, p.y, p.shows, grey), "") << p.line << " on the backing image";
  }
}

// The icon count of a file (function 123) through the DOS layer counts with the same reader:
// as many icons as the file-icon command can draw, 0 for a missing file or one of another
// kind; a damaged icon file still counts its one icon.
TEST(FileIcons, TheCountFunctionCountsWhatTheCommandDraws) {
  struct Count {
    const char* file;
    int count;
  };
  const Count counts[] = {{"D:\\ICONS16.EXE", 2}, {"d:\\icons32.exe", 2}, {"D:\\TWO.ICO", 1},
                          {"D:\\PAST.ICO", 1},    {"D:\\FEHLT.ICO", 0},   {"D:\\face32.png", 0}};
  RunOptions o;
  o.runtime_args = {"--drive", "D=" + icon_fixtures()};
  std::string listing = "DECLARE N%,S$\n", want;
  for (const Count& c : counts) {
    listing += std::string("LET N%=@ICONCOUNT(\"") + c.file + "\")\nLET S$=S$,N%\n";
    want += " " + std::to_string(c.count);  // the empty text joined with a number gets a blank
  }
  listing += "MSGBOX S$,\"Zahl\",0\n";
  RunResult r = run_listing(listing, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.of_type("msgbox"),
            std::vector<std::string>{"{\"type\":\"msgbox\",\"caption\":\"Zahl\",\"text\":\"" + want +
                                     "\",\"style\":0,\"answer\":1}"});
}

// The module command in the test's process: the runtime's own instance handle draws the
// module's icon exactly as the module-icon command does; a made-up number, a handle of
// another kind and 0 draw nothing and warn with the icon's name.
class ModuleIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_runtime();
    platform::user::init(320, 240);
    ui::graphics::install_graphics();
    ui::window::main_window_state() = ui::window::MainWindow{};
    ui::window::main_window_state().window_style = ui::window::window_style_of(80);
    ui::window::ensure_window();
    ASSERT_TRUE(ui::window::window_exists());
    core::error_registers().mode = -1;  // warnings silent: the last-error number tells
  }
  void TearDown() override {
    ui::window::destroy_main_window();
    core::reset_command_table();
    platform::user::shutdown();
  }
  // The backing image's pixels of a 32 x 32 square.
  std::vector<platform::gdi::ColorRef> square(int x0, int y0) {
    std::vector<platform::gdi::ColorRef> v;
    for (int y = y0; y < y0 + 32; ++y)
      for (int x = x0; x < x0 + 32; ++x) v.push_back(platform::gdi::get_pixel(ui::window::image_target(), x, y));
    return v;
  }
  int warned(const std::string& args) {
    core::error_registers().last_number = 0;
    run_command(cmd::MODICON, args);
    return core::error_registers().last_number;
  }
};

TEST_F(ModuleIcons, TheOwnInstanceDrawsTheModulesIconsOtherHandlesNone) {
  std::vector<platform::gdi::ColorRef> empty = square(100, 100);
  run_command(cmd::DRAWICON, "\"KNOPF1\",10,10");
  std::vector<platform::gdi::ColorRef> knopf = square(10, 10);
  ASSERT_NE(knopf, empty);
  std::string own = std::to_string(platform::user::own_instance());
  // The instance word of the runtime's windows is that handle.
  EXPECT_EQ(std::to_string(platform::user::get_window_word(ui::window::main_window(), -6)), own);

  EXPECT_EQ(warned(own + ",\"knopf1\",50,10"), 0);
  EXPECT_EQ(square(50, 10), knopf);
  EXPECT_EQ(warned(own + ",\"NIX\",50,50"), 224);
  EXPECT_EQ(square(50, 50), empty);

  std::string window = std::to_string(ui::window::main_window());
  for (const std::string& module : {std::string("12345"), window, std::string("0"), std::string("-1"),
                                    std::to_string(platform::user::own_instance() + 65536)}) {
    EXPECT_EQ(warned(module + ",\"KNOPF1\",100,100"), 224) << module;
    EXPECT_EQ(square(100, 100), empty) << module;
  }
}

}  // namespace
}  // namespace zintar::test
