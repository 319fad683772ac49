// The configuration file's warnings: sections and keys no owner reads are reported once each
// on standard error, the run goes on, and the settings that are known still apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/config_file.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

TEST(ConfigFile, UnknownSectionsAndKeysAreNamed) {
  // Registration comes before the cases because the check knows just the sections registered by
  // then. testfixed lists its keys; testopen gives none, so whatever stands under it passes.
  platform::register_config_section("testfixed", {"Alpha", "beta"});
  platform::register_config_section("testopen");
  struct Case {
    const char* text;
    // Compared whole and in file order. Names match without regard to case: [a] and [A] give one
    // warning, spelled as first met, and an unknown section's keys are not reported as well.
    std::vector<std::string> warnings;
  } cases[] = {
      {"", {}},
      {"; nur ein Kommentar\n", {}},
      {"[testfixed]\nalpha=1\nBETA = 2\n[TESTOPEN]\nwas=auch immer\n", {}},
      {"[nirgends]\nx=1\ny=2\n", {"F: unknown section [nirgends]; its settings are ignored"}},
      {"[testfixed]\ngamma=3\nalpha=1\ngamma=4\n", {"F: [testfixed] unknown key gamma; it is ignored"}},
      {"[a]\n[testfixed]\ndelta=1\n[b]\n[A]\n",
       {"F: unknown section [a]; its settings are ignored", "F: [testfixed] unknown key delta; it is ignored",
        "F: unknown section [b]; its settings are ignored"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::unknown_config_entries(c.text, "F"), c.warnings) << c.text;
}

TEST(ConfigFile, RuntimeWarnsOnceAndStillUsesTheKnownSettings) {
  std::string dir = make_temp_dir("config");
  std::string data = make_temp_dir("daten");
  write_file(dir + "/zintar.ini", "[drives]\nD = " + data + "\n[unbekannt]\nx = 1\n");
  RunOptions opt;
  opt.runtime_args = {"--config", dir + "/zintar.ini"};
  opt.events = "answer 1\n";
  RunResult r = run_listing("ASSIGN #1,\"D:\\GRUSS.TXT\"\nBOPEN #1\nBPUT #1,65\nBCLOSE #1\nMSGBOX \"ok\",\"D\",0\n", opt);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The first count shows that the section is reported once, the second that this is the sole
  // message with the runtime's prefix.
  EXPECT_EQ(count(r.err, "unknown section [unbekannt]"), 1) << r.err;
  EXPECT_EQ(count(r.err, "zintar: "), 1) << r.err;
  ASSERT_EQ(r.of_type("msgbox").size(), 1u) << r.transcript_text();
  // BPUT wrote 65, the code of "A", through drive D, so the file in the mapped directory proves
  // that [drives] was applied despite the unknown section.
  EXPECT_EQ(read_file(data + "/GRUSS.TXT"), "A");
}

// A PNG has an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so the
// big-endian width starts at byte 16. The casts keep bytes from 0x80 up from being sign-extended:
// 400 is 0x0190, and a signed 0x90 would make the result negative. A file too short for width and
// height gives -1, which matches no case.
int png_width(const std::string& png) {
  if (png.size() < 24) return -1;
  return (static_cast<uint8_t>(png[16]) << 24) | (static_cast<uint8_t>(png[17]) << 16) |
         (static_cast<uint8_t>(png[18]) << 8) | static_cast<uint8_t>(png[19]);
}

// [display] sets the screen the way --screen does; the command line wins; a bad value and an
// unknown key are each reported once and the default stays.
TEST(ConfigFile, DisplaySectionSetsTheScreen) {
  struct Case {
    const char* ini;
    std::vector<std::string> args;
    int width;
    // nullptr means that no message of the runtime is expected at all.
    const char* warning;
  } cases[] = {
      {"[display]\nscreen = 320x240\ndepth = 8\n", {}, 320, nullptr},
      {"[display]\nscreen = 320x240\n", {"--screen", "400x300"}, 400, nullptr},
      {"[display]\nscreen = riesig\n", {}, 1024, "[display] screen needs WxH with sides from 64 to 8192; riesig is ignored"},
      {"[display]\ndepth = 16\n", {}, 1024, "[display] depth needs 8 or 24; 16 is ignored"},
      {"[display]\nfarbe = rot\nscreen=640x480\n", {}, 640, "[display] unknown key farbe; it is ignored"},
  };
  for (const auto& c : cases) {
    std::string dir = make_temp_dir("display");
    write_file(dir + "/zintar.ini", c.ini);
    RunOptions opt;
    opt.runtime_args = {"--config", dir + "/zintar.ini", "--screenshot", dir + "/s.png"};
    opt.runtime_args.insert(opt.runtime_args.end(), c.args.begin(), c.args.end());
    RunResult r = run_listing("WINDOW 0,0-100,100\nEND\n", opt);
    EXPECT_EQ(r.exit_code, 0) << c.ini << r.err;
    // The window is far smaller than any of the screens, so the picture's width tells the screen's
    // size and not the window's. The depth is checked through its warning alone.
    EXPECT_EQ(png_width(read_file(dir + "/s.png")), c.width) << c.ini;
    if (c.warning) {
      EXPECT_EQ(count(r.err, c.warning), 1) << c.ini << r.err;
      EXPECT_EQ(count(r.err, "zintar: "), 1) << c.ini << r.err;
    } else {
      EXPECT_EQ(r.err.find("zintar: "), std::string::npos) << c.ini << r.err;
    }
  }
}

}  // namespace
}  // namespace zintar::test
