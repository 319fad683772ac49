// The 3-D controls support against the platform's built-in library: loading, registering,
// the version check, automatic subclassing (not on the old platform), the look it gives the
// style painter, and the release at halt. What the library reports is changed through its
// model, as an older or disabled library would answer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/user/style_painter.h"
#include "platform/user/three_d_library.h"
#include "platform/user/user.h"
#include "tests/support/run.h"
#include "ui/three_d_controls.h"

namespace zintar::ui {
namespace {

namespace lib = platform::user::three_d;
namespace style = platform::user::style;

// Drives load_3d, release_3d_at_halt and unload_3d and checks that separate views of the outcome
// agree: the record from three_d_state(), the library model's load count and task registration,
// and style::three_d(), which tells whether the 3-D look is on. This state outlives a single call,
// so the fixture sets it up before each test and takes it down afterwards. A test that needs
// another platform version or library model sets it in its body, before the load it is meant to
// affect.
class ThreeD : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::user::init(640, 480);
    init_three_d_support(3, 10);
  }
  void TearDown() override {
    // Also runs after tests that loaded nothing or have already released the library, so unloading
    // must be harmless then.
    unload_3d();
    platform::user::shutdown();
  }
};

TEST_F(ThreeD, LoadsRegistersAndGivesTheLookUntilHalt) {
  ASSERT_FALSE(style::three_d());
  EXPECT_TRUE(find_file("Ctl3D.DLL", "ZINTAR"));
  EXPECT_TRUE(load_3d("ZINTAR", true));
  const ThreeDState& s = three_d_state();
  // As with 16-bit LoadLibrary, values below 32 are error codes, so a real handle is at least 32.
  EXPECT_GE(s.library, 32);
  EXPECT_TRUE(s.registered);
  EXPECT_TRUE(s.auto_subclassed);
  EXPECT_TRUE(s.unregister_task != nullptr);
  EXPECT_TRUE(lib::task_registered(lib::kTask));
  EXPECT_TRUE(style::three_d());
  // Loading again while registered changes nothing: the library stays loaded once.
  EXPECT_TRUE(load_3d("ZINTAR", true));
  EXPECT_EQ(lib::load_count(), 1);

  release_3d_at_halt();
  EXPECT_EQ(three_d_state().library, 0);
  EXPECT_FALSE(three_d_state().registered);
  EXPECT_TRUE(three_d_state().register_task == nullptr);
  EXPECT_FALSE(lib::task_registered(lib::kTask));
  // The second load_3d took no extra reference; otherwise one release would leave the count at 1.
  EXPECT_EQ(lib::load_count(), 0);
  EXPECT_FALSE(style::three_d());
}

TEST_F(ThreeD, WithoutAutomaticSubclassingTheLookStaysPlain) {
  EXPECT_TRUE(load_3d("ZINTAR", false));
  EXPECT_TRUE(three_d_state().registered);
  EXPECT_FALSE(three_d_state().auto_subclassed);
  EXPECT_FALSE(style::three_d());
}

struct LibraryCase {
  // Becomes the test name's suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Initialised in the order present, version, enabled.
  lib::LibraryModel model;
  bool usable;
};

class ThreeDLibraries : public ThreeD, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(ThreeDLibraries, OnlyAnEnabledLibraryOfVersionNineOrMoreIsKept) {
  const LibraryCase& c = GetParam();
  lib::set_library_model(c.model);
  EXPECT_EQ(load_3d("ZINTAR", true), c.usable);
  EXPECT_EQ(three_d_state().registered, c.usable);
  EXPECT_EQ(style::three_d(), c.usable);
  // A library that is not kept is released again at once.
  EXPECT_EQ(lib::load_count(), c.usable ? 1 : 0);
  // A failed load leaves 0 here, even for the absent library, not the loader's error code.
  EXPECT_EQ(three_d_state().library != 0, c.usable);
  EXPECT_EQ(lib::task_registered(lib::kTask), c.usable);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ThreeDLibraries,
    ::testing::Values(LibraryCase{"current", {true, 0x0200, true}, true},
                      LibraryCase{"version9", {true, 9, true}, true},
                      LibraryCase{"version8", {true, 8, true}, false},
                      LibraryCase{"version0", {true, 0, true}, false},
                      // The version is compared unsigned: the highest word is new enough.
                      LibraryCase{"version0xFFFF", {true, 0xFFFF, true}, true},
                      LibraryCase{"disabled", {true, 0x0200, false}, false},
                      LibraryCase{"absent", {false, 0x0200, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreeD, TheOldPlatformLoadsWhatItFindsButDoesNotSubclass) {
  init_three_d_support(3, 0);
  EXPECT_TRUE(three_d_state().old_platform);
  EXPECT_TRUE(load_3d("ZINTAR", true));
  EXPECT_TRUE(three_d_state().registered);
  EXPECT_FALSE(three_d_state().auto_subclassed);
  EXPECT_FALSE(style::three_d());
  // Needed before the model changes: load_3d returns true at once while registered, so the absent
  // library would go unnoticed.
  unload_3d();
  lib::set_library_model({false, 0x0200, true});
  EXPECT_FALSE(load_3d("ZINTAR", true));
  EXPECT_EQ(three_d_state().library, 0);
}

TEST_F(ThreeD, TheVersionDecidesTheOldPlatform) {
  // Major and minor compare as numbers, major first: 3.9 is older than 3.10, and 4.0 is new
  // despite its minor 0.
  for (auto [major, minor, old] : {std::tuple{3, 0, true}, std::tuple{3, 9, true}, std::tuple{3, 10, false},
                                   std::tuple{3, 11, false}, std::tuple{4, 0, false}}) {
    init_three_d_support(major, minor);
    EXPECT_EQ(three_d_state().old_platform, old) << major << "." << minor;
  }
}

TEST_F(ThreeD, EntryPointsAreFoundByNameOnlyInTheLoadedLibrary) {
  uint16_t m = lib::load_library("c:\\windows\\system\\ctl3dv2.dll");
  ASSERT_GE(m, 32);
  EXPECT_TRUE(lib::entry_point(m, "Ctl3dGetVer") != nullptr);
  EXPECT_TRUE(lib::entry_point(m, "CTL3DSUBCLASSDLG") == nullptr);
  // A handle one off belongs to no loaded library, so even a proper name finds nothing.
  EXPECT_TRUE(lib::entry_point(m + 1, "CTL3DGETVER") == nullptr);
  EXPECT_EQ(lib::load_library("CTL3D32.DLL"), lib::kFileNotFound);
  lib::free_library(m);
  EXPECT_TRUE(lib::entry_point(m, "CTL3DGETVER") == nullptr);
}

TEST_F(ThreeD, FindFileLooksThroughThePath) {
  std::string dir = zintar::test::make_temp_dir("find3d");
  std::ofstream(dir + "/EIGENE.DLL") << "x";
  // The file exists, but its directory is not on PATH yet.
  EXPECT_FALSE(find_file("EIGENE.DLL", "ZINTAR"));
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir + ":" + old).c_str(), 1);
  EXPECT_TRUE(find_file("EIGENE.DLL", "ZINTAR"));
  ::setenv("PATH", old.c_str(), 1);
  // The built-in library is found only while it is present.
  EXPECT_TRUE(find_file("CTL3DV2.DLL", "ZINTAR"));
  // The test never creates a CTL3DV2.DLL file, so the model alone decides whether it is found.
  lib::set_library_model({false, 0x0200, true});
  EXPECT_FALSE(find_file("CTL3DV2.DLL", "ZINTAR"));
}

}  // namespace
}  // namespace zintar::ui
