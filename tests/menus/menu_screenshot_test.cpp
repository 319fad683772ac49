// The menu bar with an open pop-up (a checked item, a greyed one, a separator and an open
// nested pop-up) and a context menu, run headless and compared pixel for pixel with the
// reference pictures. ZINTAR_UPDATE_REFERENCES=1 writes the references instead: a person
// looks at them before they are committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/png_io.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

::testing::AssertionResult matches_reference(const platform::gdi::Surface& got, const std::string& name) {
  const fs::path ref = fs::path(MENU_REFERENCE_DIR) / (name + ".png");
  const char* update = std::getenv("ZINTAR_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    if (!platform::gdi::write_png(ref.string(), got)) return ::testing::AssertionFailure() << "cannot write " << ref;
    return ::testing::AssertionSuccess();
  }
  platform::gdi::Surface want;
  if (!platform::gdi::read_png(ref.string(), want)) return ::testing::AssertionFailure() << "no reference " << ref;
  int differ = 0;
  if (want.width() == got.width() && want.height() == got.height()) {
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x)
        if ((got.at(x, y) & 0xFFFFFF) != (want.at(x, y) & 0xFFFFFF)) ++differ;
    if (differ == 0) return ::testing::AssertionSuccess();
  }
  fs::create_directories(MENU_ACTUAL_DIR);
  const fs::path actual = fs::path(MENU_ACTUAL_DIR) / (name + ".png");
  platform::gdi::write_png(actual.string(), got);
  return ::testing::AssertionFailure() << name << ": " << differ << " pixels differ (or the size); see " << actual;
}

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
  EXPECT_TRUE(matches_reference(shot, s.name));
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
