// Screenshots: each drawing program's screen, compared pixel for pixel with its reference
// picture in tests/window/reference. ZINTAR_UPDATE_SCREENSHOTS=1 writes the pictures
// instead; a person looks at them before they are committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdlib.h>
#include <filesystem>

#include "platform/gdi/png_io.h"
#include "tests/support/run.h"
#include "tests/window/screenshot_programs.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;
using platform::gdi::Surface;

std::string reference_path(const std::string& name) {
  return std::string(ZINTAR_SOURCE_DIR) + "/tests/window/reference/" + name + ".png";
}

// Empty when equal; otherwise where and how the pictures differ.
std::string compare(const Surface& got, const Surface& want) {
  if (got.width() != want.width() || got.height() != want.height())
    return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + " instead of " +
           std::to_string(want.width()) + "x" + std::to_string(want.height());
  int diff = 0, fx = -1, fy = -1;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.at(x, y) != want.at(x, y)) {
        if (!diff++) {
          fx = x;
          fy = y;
        }
      }
  if (!diff) return "";
  return std::to_string(diff) + " pixels differ, the first at " + std::to_string(fx) + "," + std::to_string(fy);
}

Surface shot_of(const std::string& listing, const std::vector<std::string>& extra = {}, const std::string& events = "",
                const std::string& event_shot = "") {
  RunOptions o;
  o.work_dir = make_temp_dir("shot");
  o.events = events;
  std::string png = o.work_dir + "/shot.png";
  o.runtime_args = {"--screen", "320x240", "--screenshot", png};
  for (const auto& a : extra) o.runtime_args.push_back(a);
  RunResult r = run_listing(listing, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Surface s;
  std::string error;
  std::string file = event_shot.empty() ? png : o.work_dir + "/" + event_shot;
  EXPECT_TRUE(platform::gdi::read_png(file, s, &error)) << error << "\n" << r.err;
  return s;
}

class Screenshot : public ::testing::TestWithParam<DrawingProgram> {};

TEST_P(Screenshot, MatchesItsReferencePicture) {
  const DrawingProgram& p = GetParam();
  Surface got = shot_of(p.listing, {}, p.events, p.shot);
  std::string ref = reference_path(p.reference.empty() ? p.name : p.reference);
  if (std::getenv("ZINTAR_UPDATE_SCREENSHOTS") && p.reference.empty()) {
    fs::create_directories(fs::path(ref).parent_path());
    ASSERT_TRUE(platform::gdi::write_png(ref, got));
    GTEST_SKIP() << "wrote " << ref;
  }
  Surface want;
  ASSERT_TRUE(platform::gdi::read_png(ref, want)) << "no reference picture " << ref;
  std::string d = compare(got, want);
  if (!d.empty()) {
    std::string keep = make_temp_dir("actual") + "/" + p.name + ".png";
    platform::gdi::write_png(keep, got);
    ADD_FAILURE() << p.name << ": " << d << " (this run's picture: " << keep << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, Screenshot, ::testing::ValuesIn(drawing_programs()),
                         [](const auto& info) { return info.param.name; });

// The 3-D switch: ZIN3D exactly "NO" or "NEIN" leaves the library unloaded and the dialog
// plain (white face, one-pixel black frames); any other value keeps the 3-D look.
TEST(ThreeDSwitch, OnlyNoAndNeinGiveThePlainLook) {
  struct Case {
    const char* value;
    const char* reference;
  };
  const Case cases[] = {{"NO", "dialog_plain"}, {"NEIN", "dialog_plain"}, {"nein", "dialog_3d"}, {"JA", "dialog_3d"}};
  for (const Case& c : cases) {
    ::setenv("ZIN3D", c.value, 1);
    Surface got = shot_of(kDialogProgram);
    ::unsetenv("ZIN3D");
    std::string ref = reference_path(c.reference);
    if (std::getenv("ZINTAR_UPDATE_SCREENSHOTS") && std::string(c.reference) == "dialog_plain") {
      ASSERT_TRUE(platform::gdi::write_png(ref, got));
      continue;
    }
    Surface want;
    ASSERT_TRUE(platform::gdi::read_png(ref, want)) << "no reference picture " << ref;
    EXPECT_EQ(compare(got, want), "") << "ZIN3D=" << c.value;
  }
}

// Message boxes follow the same switch: white face in the plain look, grey in the 3-D look.
TEST(ThreeDSwitch, MessageBoxesTakeTheLookToo) {
  struct Case {
    const char* value;
    const char* reference;
  };
  const Case cases[] = {{"NO", "message_box_plain"}, {"NEIN", "message_box_plain"}, {"nein", "message_box_look"}};
  for (const Case& c : cases) {
    ::setenv("ZIN3D", c.value, 1);
    Surface got = shot_of("CAPTION \"Fenster\"\nWINDOW 8,8-304,200\nMSGBOX \"Wirklich beenden?\",\"Frage\",36\n", {},
                          "screenshot box.png\nanswer 7\n", "box.png");
    ::unsetenv("ZIN3D");
    std::string ref = reference_path(c.reference);
    if (std::getenv("ZINTAR_UPDATE_SCREENSHOTS") && std::string(c.reference) == "message_box_plain") {
      ASSERT_TRUE(platform::gdi::write_png(ref, got));
      continue;
    }
    Surface want;
    ASSERT_TRUE(platform::gdi::read_png(ref, want)) << "no reference picture " << ref;
    EXPECT_EQ(compare(got, want), "") << "ZIN3D=" << c.value;
  }
}

TEST(ScreenshotEvent, TakesThePictureAtThatMoment) {
  RunOptions o;
  o.work_dir = make_temp_dir("shot-event");
  o.runtime_args = {"--screen", "320x240"};
  o.events = "screenshot mid.png\n";
  RunResult r = run_listing(std::string(kCanvas) + "BRUSH 1,31\nRECT 0,0-320,240\nWAITKEY\nBRUSH 1,992\nRECT 0,0-320,240\n", o);
  EXPECT_EQ(r.exit_code, 255);  // the script ran out while the program waited
  Surface s;
  ASSERT_TRUE(platform::gdi::read_png(o.work_dir + "/mid.png", s));
  EXPECT_EQ(s.at(100, 100), 0x00FF0000u);  // red: taken before the program went on
}

// The screen as a `screenshot` event takes it while the program waits for a key.
Surface shot_while_waiting(const std::string& listing, const std::string& events_before) {
  RunOptions o;
  o.work_dir = make_temp_dir("shot-wait");
  o.runtime_args = {"--screen", "320x240"};
  o.events = events_before + "screenshot now.png\n";
  RunResult r = run_listing(listing + "WAITKEY\n", o);
  EXPECT_EQ(r.exit_code, 255) << r.err;  // the script ran out while the program waited
  Surface s;
  EXPECT_TRUE(platform::gdi::read_png(o.work_dir + "/now.png", s)) << r.err;
  return s;
}

TEST(BackingImage, HoldsWhatWasDrawnBeyondTheWindowUntilTheWindowGrowsOverIt) {
  // The backing image has the size of the screen: a figure drawn right of the small
  // window's client area appears when the window is made wider and repaints from it.
  Surface s = shot_while_waiting("WINDOW 0,0-200,150\nBRUSH 1,31\nRECT 250,30-290,60\n", "resize 310 230\n");
  platform::Point client{4, 43};  // the client area's origin on the screen
  EXPECT_EQ(s.at(client.x + 270, client.y + 45), 0x00FF0000u);
  EXPECT_EQ(s.at(client.x + 240, client.y + 45), 0x00FFFFFFu);
}

TEST(NullBackground, StyleBit5LeavesTheWindowUnfilled) {
  // Without bit 5 the window-size command fills the new window white; with it the class
  // has the null brush and nothing fills the client area, which shows what lies behind.
  Surface white = shot_while_waiting("WINDOW 8,8-304,200\n", "");
  Surface none = shot_while_waiting("WINSTYLE 47\nWINDOW 8,8-304,200\n", "");
  Surface desktop = shot_while_waiting("", "");
  EXPECT_EQ(white.at(150, 150), 0x00FFFFFFu);
  EXPECT_EQ(none.at(150, 150), desktop.at(150, 150));
  EXPECT_NE(desktop.at(150, 150), 0x00FFFFFFu);
}

TEST(ColourDepth, EightBitScreensKeepToThePalette) {
  Surface s = shot_of(std::string(kCanvas) + "BRUSH 1,5642\nRECT 0,0-320,240\n", {"--depth", "8"});
  // 5642 = red 10, green 16, blue 5: 87, 135, 47 is no palette colour; the nearest is.
  EXPECT_EQ(s.at(50, 50), 0x00669933u);
}

}  // namespace
}  // namespace zintar::test
