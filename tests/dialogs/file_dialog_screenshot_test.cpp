// Pictures of the three file dialogs, run headless over a main window and compared pixel for
// pixel with the reference pictures. ZINTAR_UPDATE_REFERENCES=1 writes the references
// instead: a person looks at them before they are committed.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/png_io.h"
#include "tests/support/reference_picture.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

const ReferenceDirs kDirs{DIALOG_REFERENCE_DIR, DIALOG_ACTUAL_DIR};

// A directory with files and subdirectories to list, and a main window under the dialog.
constexpr const char* kFixture = R"(DECLARE S$
WINDOW 0,0-460,300
MKDIR "C:\DATEN"
MKDIR "C:\DATEN\ARCHIV"
MKDIR "C:\DATEN\BILDER"
ASSIGN #1,"C:\DATEN\BRIEF.TXT"
REWRITE #1
CLOSE #1
ASSIGN #1,"C:\DATEN\LISTE.TXT"
REWRITE #1
CLOSE #1
ASSIGN #1,"C:\DATEN\NOTIZEN.TXT"
REWRITE #1
CLOSE #1
CHDIR "C:\DATEN"
)";

struct Shot {
  const char* name;
  const char* call;
  const char* events;  // before the screenshot
};

class FileDialogScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(FileDialogScreenshot, LooksAsItsReference) {
  const Shot& s = GetParam();
  RunOptions o;
  o.work_dir = make_temp_dir("file-dialog-shot");
  std::string png = o.work_dir + "/shot.png";
  o.events = std::string(s.events) + "screenshot " + png + "\npress 2\n";
  o.runtime_args = {"--screen", "480x320", "--drive", "C=" + o.work_dir};
  RunResult r = run_listing(std::string(kFixture) + s.call + "\n", o);
  platform::gdi::Surface shot;
  ASSERT_TRUE(platform::gdi::read_png(png, shot)) << r.err << r.transcript_text();
  EXPECT_TRUE(matches_reference(shot, s.name, kDirs));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogScreenshot,
                         ::testing::Values(
                             Shot{"file_open", "LET S$=@OPENDLG$(\"Text laden\",\"*.TXT\")", "select 102 1\n"},
                             Shot{"file_save", "LET S$=@SAVEDLG$(\"Speichern unter\",\"BRIEF.TXT\")", ""},
                             Shot{"directory", "LET S$=@DIRDLG$(\"C:\\DATEN\\\")", "select 103 3\n"}),
                         [](const ::testing::TestParamInfo<Shot>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zintar::test
