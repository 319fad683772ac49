// The standard dialogs over the main window, run headless and compared pixel for pixel with
// the reference pictures: the input dialog with its prompt and start text, the edit box with
// the element list as lines, and a sorted list box in the fixed-pitch font with an item
// selected and a horizontal bar for its longest element. ZINTAR_UPDATE_REFERENCES=1 writes
// the references instead: a person looks at them before they are committed.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/png_io.h"
#include "tests/support/reference_picture.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

const ReferenceDirs kDirs{DIALOG_REFERENCE_DIR, DIALOG_ACTUAL_DIR};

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
  EXPECT_TRUE(matches_reference(shot, s.name, kDirs));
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
