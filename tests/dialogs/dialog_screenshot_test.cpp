// The standard dialogs over the main window, run headless and compared pixel for pixel with
// the reference pictures: the input dialog with its prompt and start text, the edit box with
// the element list as lines, and a sorted list box in the fixed-pitch font with an item
// selected and a horizontal bar for its longest element. ZINTAR_UPDATE_REFERENCES=1 writes
// the references instead: a person looks at them before they are committed.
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
  const fs::path ref = fs::path(DIALOG_REFERENCE_DIR) / (name + ".png");
  const char* update = std::getenv("ZINTAR_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    fs::create_directories(ref.parent_path());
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
  fs::create_directories(DIALOG_ACTUAL_DIR);
  const fs::path actual = fs::path(DIALOG_ACTUAL_DIR) / (name + ".png");
  platform::gdi::write_png(actual.string(), got);
  return ::testing::AssertionFailure() << name << ": " << differ << " pixels differ (or the size); see " << actual;
}

constexpr const char* kElements = R"(WINDOW 0,0-600,420
PRINT "Kundenliste"
LISTADD "Meier, Anna"
LISTADD "Schulze, Bernd"
LISTADD "Lehmann, Claudia"
LISTADD "Bäcker, Dieter - Hauptstraße 12, 10115 Berlin, Telefon 030 1234567"
)";

struct Shot {
  const char* name;
  std::string program;
  std::string before;  // the events before the screenshot
};

class DialogScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(DialogScreenshot, LooksAsItsReference) {
  const Shot& s = GetParam();
  RunOptions o;
  o.work_dir = make_temp_dir("dialog-shot");
  std::string png = o.work_dir + "/shot.png";
  o.events = s.before + "screenshot " + png + "\npress 2\n";
  o.runtime_args = {"--screen", "800x600"};
  RunResult r = run_listing(s.program, o);
  platform::gdi::Surface shot;
  ASSERT_TRUE(platform::gdi::read_png(png, shot)) << r.err << r.transcript_text();
  EXPECT_TRUE(matches_reference(shot, s.name));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogScreenshot,
    ::testing::Values(
        Shot{"input", std::string(kElements) + "LET S$=@INPUTDLG$(\"Name des neuen Kunden:\",\"Neuer Kunde\",\"Meier\")\n", ""},
        Shot{"edit_box", std::string(kElements) + "LET I%=@EDITDLG(\"Kunden bearbeiten\",1)\n", ""},
        Shot{"list_box", std::string(kElements) + "LET S$=@LISTDLG$(\"Kunde wählen\",8)\n", "select 101 2\n"}),
    [](const ::testing::TestParamInfo<Shot>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zintar::test
