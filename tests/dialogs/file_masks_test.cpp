// The text rules of the file dialogs: splitting masks, the default extension, the
// directory list's entries and full paths.
#include "ui/dialogs/file_masks.h"

#include <gtest/gtest.h>

#include <string>

namespace zintar::ui::dialogs {
namespace {

TEST(FileMasks, SplitsAtTheLastSeparatorOrColon) {
  struct Case {
    const char* mask;
    const char* dir;
    const char* last;
    const char* extension;
  } cases[] = {
      {"C:\\DATEN\\*.TXT", "C:\\DATEN\\", "*.TXT", ".TXT"},
      {"D:*.ZIN", "D:", "*.ZIN", ".ZIN"},
      {"brief", "", "brief", ""},
      {"..\\ALT\\", "..\\ALT\\", "", ""},
      {"C:\\V.1\\NAME", "C:\\V.1\\", "NAME", ""},        // a dot of a directory is no extension
      {"BRIEF.TEXT", "", "BRIEF.TEXT", ".TEX"},           // four characters with the dot
      {"A.B.C", "", "A.B.C", ".B.C"},                     // from the first dot on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(directory_part(c.mask), c.dir) << c.mask;
    EXPECT_EQ(last_name(c.mask), c.last) << c.mask;
    EXPECT_EQ(default_extension(c.mask), c.extension) << c.mask;
  }
}

TEST(FileMasks, DirectoryEntriesBecomeDirectoryParts) {
  EXPECT_EQ(directory_entry("ALT"), "[ALT]");
  EXPECT_EQ(drive_entry('c'), "[-C-]");
  struct Case {
    const char* entry;
    const char* dir;
  } cases[] = {
      {"[ALT]", "ALT\\"}, {"[..]", "..\\"}, {"[-D-]", "D:"}, {"[-ab-]", "-ab-\\"},
      {"ALT", ""},        {"[]", ""},       {"[", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(entry_directory(c.entry), c.dir) << c.entry;
}

TEST(FileMasks, LowerCaseOfWindows1252) {
  EXPECT_EQ(lower_case("C:\\DATEN\\\xC4RGER.TXT"), "c:\\daten\\\xE4rger.txt");
  EXPECT_EQ(lower_case("\xD7\xDF"), "\xD7\xDF");  // the multiplication sign and sharp s stay
}

std::string dirs(char letter) {
  if (letter == 'C') return "C:\\DATEN\\ALT";
  if (letter == 'D') return "D:\\";
  return std::string(1, letter) + ":\\";
}

TEST(FileMasks, FullPathsFromTheCurrentDirectories) {
  struct Case {
    const char* name;
    const char* full;
  } cases[] = {
      {"brief", "C:\\DATEN\\ALT\\brief"},
      {"..\\brief.txt", "C:\\DATEN\\brief.txt"},
      {"..\\..\\..\\..", "C:\\"},                         // ".." stops at the root
      {"\\TEXTE\\*.TXT", "C:\\TEXTE\\*.TXT"},
      {"d:brief", "D:\\brief"},
      {"D:\\A\\.\\B\\", "D:\\A\\B\\"},
      {"sub/datei", "C:\\DATEN\\ALT\\sub\\datei"},
      {"", "C:\\DATEN\\ALT\\"},
      {"..", "C:\\DATEN\\"},
      {"e:", "E:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(full_path(c.name, 'c', &dirs), c.full) << c.name;
}

}  // namespace
}  // namespace zintar::ui::dialogs
