// The menu bar with an open pop-up (a checked item, a greyed one, a separator and an open
// nested pop-up) and a context menu, run headless and compared pixel for pixel with the
// reference pictures. ZINTAR_UPDATE_REFERENCES=1 writes the references instead: a person
// looks at them before they are committed.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/png_io.h"
#include "tests/support/reference_picture.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

const ReferenceDirs kDirs{MENU_REFERENCE_DIR, MENU_ACTUAL_DIR};

constexpr const char* kBar = R"(WINDOW 0,0-420,260
MENUITEM 10,"&Neu"
MENUDROP "&Datei"
POPUPITEM 11,"&Öffnen"
POPUPITEM 12,"&Speichern"
POPUPSEP
SUBMENU "&Export"
POPUPITEM 13,"&Text"
POPUPITEM 14,"&Tabelle"
ENDSUBMENU
POPUPITEM 15,"&Ende"
MENUCHECK 11,1
MENUENABLE 12,1
MENUDROP "&Hilfe"
POPUPITEM 16,"&Inhalt"
WAITMOUSE
)";

struct Shot {
  const char* name;
  std::string program;
  std::string keys;  // the events before the screenshot
};

class MenuScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(MenuScreenshot, LooksAsItsReference) {
  const Shot& s = GetParam();
  RunOptions o;
  o.work_dir = make_temp_dir("menu-shot");
  std::string png = o.work_dir + "/shot.png";
  o.events = s.keys + "screenshot " + png + "\nkey 27\nkey 27\nkey 27\n";
  o.runtime_args = {"--screen", "480x300"};
  RunResult r = run_listing(s.program, o);
  platform::gdi::Surface shot;
  ASSERT_TRUE(platform::gdi::read_png(png, shot)) << r.err << r.transcript_text();
  EXPECT_TRUE(matches_reference(shot, s.name, kDirs));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuScreenshot,
    ::testing::Values(
        // Alt+D opens "Datei"; down past "Speichern" (greyed) and the separator to "Export",
        // right opens the nested pop-up with its first item chosen.
        Shot{"bar_with_nested_popup", kBar, "keydown 18\nkey 68\nkeyup 18\nkey 40\nkey 40\nkey 39\n"},
        Shot{"context_menu",
             "WINDOW 0,0-420,260\nPOPUP\nPOPUPITEM 21,\"&Kopieren\"\nPOPUPITEM 22,\"&Ausschneiden\"\nPOPUPSEP\n"
             "POPUPITEM 23,\"&Einfügen\"\nPOPUPSHOW 60,40\n",
             "key 40\n"}),
    [](const ::testing::TestParamInfo<Shot>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zintar::test

namespace zintar::test {
namespace {

// A pop-up opened with Alt+D, as the screen shows it, for a bar whose "Speichern" item got
// the given enable flags (0 enabled, 1 greyed, 2 disabled only).
platform::gdi::Surface open_popup_with(int flags) {
  std::string program = kBar;
  program.replace(program.find("MENUENABLE 12,1"), 15, "MENUENABLE 12," + std::to_string(flags));
  RunOptions o;
  o.work_dir = make_temp_dir("menu-enable");
  std::string png = o.work_dir + "/shot.png";
  o.events = "keydown 18\nkey 68\nkeyup 18\nscreenshot " + png + "\nkey 27\nkey 27\n";
  o.runtime_args = {"--screen", "480x300"};
  RunResult r = run_listing(program, o);
  platform::gdi::Surface shot;
  EXPECT_TRUE(platform::gdi::read_png(png, shot)) << r.err << r.transcript_text();
  return shot;
}

bool same_pixels(const platform::gdi::Surface& a, const platform::gdi::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.at(x, y) & 0xFFFFFF) != (b.at(x, y) & 0xFFFFFF)) return false;
  return true;
}

// Only a greyed item is drawn grey; an item that is disabled alone looks like an enabled one
// (it just cannot be chosen).
TEST(MenuItemLook, OnlyGreyedItemsAreDrawnGrey) {
  platform::gdi::Surface enabled = open_popup_with(0);
  platform::gdi::Surface greyed = open_popup_with(1);
  platform::gdi::Surface disabled = open_popup_with(2);
  ASSERT_GT(enabled.width(), 0);
  EXPECT_FALSE(same_pixels(enabled, greyed));
  EXPECT_TRUE(same_pixels(enabled, disabled));
}

}  // namespace
}  // namespace zintar::test
