// The date functions read the regional format from WIN.INI on the mapped C: drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

// An empty win_ini writes no WIN.INI at all and leaves just the folders. The drive is mapped to a
// fresh folder, so no other regional settings can slip in.
RunResult short_date_with(const std::string& win_ini) {
  std::string dir = make_temp_dir("intl");
  std::filesystem::create_directories(dir + "/c/WINDOWS/SYSTEM");
  if (!win_ini.empty()) write_file(dir + "/c/WINDOWS/WIN.INI", win_ini);
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "C=" + dir + "/c"};
  return run_listing("DECLARE S$\nLET S$=@DTOC$(\"19960105\")\nMSGBOX S$,\"Datum\",0\n", o);
}

TEST(RegionalFormat, ShortDateFollowsWinIni) {
  // Day and month differ in 19960105, so a swapped order would show.
  RunResult r = short_date_with("[windows]\r\ndevice=\r\n\r\n[intl]\r\nsDate=/\r\nsShortDate=yyyy/MM/dd\r\n");
  EXPECT_NE(r.transcript_text().find("\"text\":\"1996/01/05\""), std::string::npos) << r.transcript_text() << r.err;
}

TEST(RegionalFormat, MissingEntriesGiveTheGermanDefault) {
  // The file exists here but has no [intl] section, which tests the default for absent entries.
  RunResult r = short_date_with("[windows]\r\n");
  EXPECT_NE(r.transcript_text().find("\"text\":\"05.01.1996\""), std::string::npos) << r.transcript_text() << r.err;
}

}  // namespace
}  // namespace zintar::test
