// The loader's file-open dialog: a runtime started without a program lists the program files
// of the current directory, runs the one chosen in the dialog, and ends with the box
// "Falscher Aufruf !" and exit code 2 when the dialog is cancelled. A chosen name goes
// through the loader's checks like one from the command line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "core/loader.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

void write_program(const std::string& path, const std::string& listing) {
  std::vector<uint8_t> bytes = assemble_or_fail(listing).bytes();
  write_file(path, std::string(bytes.begin(), bytes.end()));
}

std::string box(const std::string& caption, const std::string& text, int style) {
  return "{\"type\":\"msgbox\",\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"style\":" +
         std::to_string(style) + ",\"answer\":1}";
}

TEST(LoaderDialog, RunsTheProgramChosenOrEndsWhenCancelled) {
  std::string ext = core::default_extension();
  std::string lower_ext = ext;
  for (char& ch : lower_ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Case {
    const char* what;
    const char* events;
    int exit_code;
    std::string first_box;
  } cases[] = {
      {"double click on the second program", "dblclick 102 1\n", 0, box("zwei", "gelaufen", 0)},
      {"typed name without extension", "text 100 demo\npress 1\n", 0, box("demo", "gelaufen", 0)},
      {"typed subdirectory, then a double click", "text 100 unter\npress 1\ndblclick 102 0\n", 0,
       box("innen", "gelaufen", 0)},
      {"cancel", "press 2\n", 2, box("Ovra Player 4", "Fehler :    \\r\\nFalscher Aufruf !    ", 16)},
      {"a file that is no program", "text 100 notiz.txt\npress 1\n", 1,
       box("Ovra Player 4", "Keine ZINTARA Datei!", 16)},
      // The box names the file as the dialog gave it.
      {"a name that does not exist", "text 100 fehlt\npress 1\n", 2,
       box("Ovra Player 4", "Fehler im I/O (ESYS): c:\\\\fehlt" + lower_ext, 16)},
  };
  for (const Case& c : cases) {
    std::string dir = make_temp_dir("loader-dialog");
    write_program(dir + "/DEMO" + ext, "MSGBOX \"gelaufen\",\"demo\",0\n");
    write_program(dir + "/ZWEI" + ext, "MSGBOX \"gelaufen\",\"zwei\",0\n");
    fs::create_directory(dir + "/UNTER");
    write_program(dir + "/UNTER/INNEN" + ext, "MSGBOX \"gelaufen\",\"innen\",0\n");
    write_file(dir + "/NOTIZ.TXT", "kein Programm\n");
    RunOptions o;
    o.work_dir = dir;
    o.events = c.events;
    o.runtime_args = {"--drive", "C=" + dir};
    RunResult r = run_file("", o);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what << "\n" << r.err;
    std::vector<std::string> dialogs = r.of_type("dialog");
    ASSERT_FALSE(dialogs.empty()) << c.what;
    // The dialog opens on the program files of the current directory, C:\.
    EXPECT_NE(dialogs[0].find("\"caption\":\"ZINTARA-Formatieren:\""), std::string::npos) << dialogs[0];
    EXPECT_NE(dialogs[0].find("\"text\":\"C:\\\\\""), std::string::npos) << dialogs[0];
    EXPECT_NE(dialogs[0].find("\"items\":[\"DEMO" + ext + "\",\"ZWEI" + ext + "\"]"), std::string::npos)
        << dialogs[0];
    EXPECT_NE(dialogs[0].find("\"[UNTER]\""), std::string::npos) << dialogs[0];
    std::vector<std::string> boxes = r.of_type("msgbox");
    ASSERT_FALSE(boxes.empty()) << c.what << "\n" << r.transcript_text();
    EXPECT_EQ(boxes[0], c.first_box) << c.what;
  }
}

}  // namespace
}  // namespace zintar::test
