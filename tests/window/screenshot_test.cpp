// Screenshots: each drawing program's screen, compared pixel for pixel with its reference
// picture in tests/window/reference. ZINTAR_UPDATE_SCREENSHOTS=1 writes the pictures
// instead; a person looks at them before they are committed.
#include <gtest/gtest.h>

#include <cstdlib>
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

Surface shot_of(const std::string& listing, const std::vector<std::string>& extra = {}) {
  RunOptions o;
  o.work_dir = make_temp_dir("shot");
  std::string png = o.work_dir + "/shot.png";
  o.runtime_args = {"--screen", "320x240", "--screenshot", png};
  for (const auto& a : extra) o.runtime_args.push_back(a);
  RunResult r = run_listing(listing, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Surface s;
  std::string error;
  EXPECT_TRUE(platform::gdi::read_png(png, s, &error)) << error << "\n" << r.err;
  return s;
}

class Screenshot : public ::testing::TestWithParam<DrawingProgram> {};

TEST_P(Screenshot, MatchesItsReferencePicture) {
  const DrawingProgram& p = GetParam();
  Surface got = shot_of(p.listing);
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

TEST(ColourDepth, EightBitScreensKeepToThePalette) {
  Surface s = shot_of(std::string(kCanvas) + "BRUSH 1,5642\nRECT 0,0-320,240\n", {"--depth", "8"});
  // 5642 = red 10, green 16, blue 5: 87, 135, 47 is no palette colour; the nearest is.
  EXPECT_EQ(s.at(50, 50), 0x00669933u);
}

}  // namespace
}  // namespace zintar::test
