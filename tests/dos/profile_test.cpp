// INI files: reading and editing their text as the Windows profile functions do, and
// writing them so that a failure never leaves a half-written or lost file.
#include "platform/dos/profile.h"

#include "platform/dos/attributes.h"
#include "platform/dos/file.h"
#include "platform/dos/ini_text.h"
#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

// Each oddity here is used by a test: blanks around "=" and after a value, a quoted value, an
// empty value, a blank line between sections and a comment inside one. The failed-replace test
// also compares a whole file with this text.
const char kSample[] =
    "; Einstellungen\r\n"
    "[Allgemein]\r\n"
    "Name = Muster GmbH \r\n"
    "Pfad=\"C:\\DATEN\"\r\n"
    "leer=\r\n"
    "\r\n"
    "[Farben]\r\n"
    "; Hintergrund\r\n"
    "Farbe=1\r\n";

TEST(IniText, ReadsSectionsAndKeysInAnyCase) {
  IniText ini(kSample);
  // "?" stands for a key that was not found, so the empty result for "leer" below proves that the
  // key is there with an empty value.
  EXPECT_EQ(ini.get("allgemein", "NAME").value_or("?"), "Muster GmbH");
  EXPECT_EQ(ini.get(" Allgemein ", "pfad").value_or("?"), "C:\\DATEN");  // quotes removed
  EXPECT_EQ(ini.get("Allgemein", "leer").value_or("?"), "");
  EXPECT_FALSE(ini.get("Allgemein", "Farbe"));  // in another section
  EXPECT_FALSE(ini.get("Fehlt", "Name"));
  EXPECT_FALSE(ini.get("Farben", "; Hintergrund"));
  EXPECT_EQ(ini.keys("farben"), (std::vector<std::string>{"Farbe"}));
}

TEST(IniText, EditingKeepsEveryOtherLine) {
  IniText ini(kSample);
  // The changed line keeps the key as the file spells it, "Name" and not "name", but loses the
  // blanks around "=" and after the old value.
  ini.set("ALLGEMEIN", "name", "Neu AG");
  ini.set("Allgemein", "Zusatz", "1");  // after the section's last entry, before the blank
  // A section that does not exist yet goes to the end of the text, with a blank line put before
  // it.
  ini.set("Neu", "Schluessel", "Wert");
  EXPECT_EQ(ini.bytes(),
            "; Einstellungen\r\n"
            "[Allgemein]\r\n"
            "Name=Neu AG\r\n"
            "Pfad=\"C:\\DATEN\"\r\n"
            "leer=\r\n"
            "Zusatz=1\r\n"
            "\r\n"
            "[Farben]\r\n"
            "; Hintergrund\r\n"
            "Farbe=1\r\n"
            "\r\n"
            "[Neu]\r\n"
            "Schluessel=Wert\r\n");
  ini.remove_key("allgemein", "ZUSATZ");
  ini.remove_section("neu");
  // Removing the only key leaves the section's header and its comment in place. The blank line at
  // the end of the expected text is the one that came with [Neu]; remove_section does not take it
  // away.
  ini.remove_key("Farben", "Farbe");
  EXPECT_EQ(ini.bytes(),
            "; Einstellungen\r\n[Allgemein]\r\nName=Neu AG\r\nPfad=\"C:\\DATEN\"\r\nleer=\r\n\r\n"
            "[Farben]\r\n; Hintergrund\r\n\r\n");
}

TEST(IniText, NewLinesTakeTheFilesLineEnds) {
  // The last line has no line end, so set() must close it before adding the new one, or the two
  // would run together as "x=1y=2". The text's own "\n" is used for both; a text with no lines to
  // go by gets "\r\n".
  IniText ini("[a]\nx=1");
  ini.set("a", "y", "2");
  EXPECT_EQ(ini.bytes(), "[a]\nx=1\ny=2\n");
  IniText empty("");
  empty.set("s", "k", "v");
  EXPECT_EQ(empty.bytes(), "[s]\r\nk=v\r\n");
}

using ProfileTest = DosTest;

TEST_F(ProfileTest, BareNamesLiveInTheWindowsDirectory) {
  fs::create_directories(host("c/WINDOWS"));
  ASSERT_EQ(write_profile_string("PROG.INI", "Start", "Zahl", "42"), kOk);
  EXPECT_EQ(get("c/WINDOWS/PROG.INI"), "[Start]\r\nZahl=42\r\n");
  EXPECT_EQ(read_profile_string("prog.ini", "start", "ZAHL", "?"), "42");
  EXPECT_EQ(read_profile_string("prog.ini", "start", "fehlt", "std"), "std");
  EXPECT_EQ(read_profile_string("FEHLT.INI", "start", "Zahl", ""), "");
  // A name with a directory is a DOS name like any other.
  put("d/X.INI", "[s]\r\nk=v\r\n");
  EXPECT_EQ(read_profile_string("D:\\x.ini", "S", "K", ""), "v");
  // Writing makes a missing file but not a missing directory.
  EXPECT_EQ(write_profile_string("D:\\FEHLT\\X.INI", "s", "k", "v"), kPathNotFound);
}

TEST_F(ProfileTest, AFailedReplaceLeavesTheOldFileWhole) {
  put("d/X.INI", kSample);
  // The new text is complete at this point and only the rename fails; the write budget below makes
  // the failure come earlier, while the text is still being written.
  fail_.rename_error = EIO;
  EXPECT_NE(write_profile_string("D:\\X.INI", "Farben", "Farbe", "2"), kOk);
  fail_.rename_error = 0;
  fail_.write_budget = 10;  // the disk fills up while the new text is written
  EXPECT_EQ(write_profile_string("D:\\X.INI", "Farben", "Farbe", "2"), kDiskFull);
  // -1 lifts the limit again. Both faults must be off before the last write, which shows that the
  // same call succeeds without them.
  fail_.write_budget = -1;
  EXPECT_EQ(get("d/X.INI"), kSample);
  EXPECT_EQ(std::distance(fs::directory_iterator(host("d")), fs::directory_iterator()), 1);  // no temporary file left
  ASSERT_EQ(write_profile_string("D:\\X.INI", "Farben", "Farbe", "2"), kOk);
  EXPECT_EQ(read_profile_string("D:\\X.INI", "Farben", "Farbe", ""), "2");
}

TEST_F(ProfileTest, TheFileThatTakesTheOldOnesPlaceKeepsItsAttributes) {
  put("d/X.INI", "[s]\r\nk=1\r\n");
  ASSERT_EQ(set_attributes("D:\\X.INI", kAttrHidden | kAttrSystem), kOk);
  ASSERT_EQ(write_profile_string("D:\\X.INI", "s", "k", "2"), kOk);
  uint8_t a = 0;
  ASSERT_EQ(get_attributes("D:\\X.INI", &a), kOk);
  // The hidden and system bits come from the old file; the archive bit was not set above and is
  // there after the write.
  EXPECT_EQ(a, kAttrHidden | kAttrSystem | kAttrArchive);
  EXPECT_EQ(get("d/X.INI"), "[s]\r\nk=2\r\n");
}

TEST_F(ProfileTest, ReadOnlyAndLockedFilesAreNotWritten) {
  put("d/X.INI", "[s]\r\nk=1\r\n");
  ASSERT_EQ(set_attributes("D:\\X.INI", kAttrReadOnly), kOk);
  EXPECT_EQ(write_profile_string("D:\\X.INI", "s", "k", "2"), kAccessDenied);
  // The read-only attribute has to go first, or the next write could be refused for that reason
  // and would not show the sharing violation.
  ASSERT_EQ(set_attributes("D:\\X.INI", 0), kOk);
  File lock;
  // The open handle denies writing to others, so it must stay open across the write below.
  ASSERT_EQ(lock.open("D:\\X.INI", kReadOnly | kDenyWrite), kOk);
  EXPECT_EQ(write_profile_string("D:\\X.INI", "s", "k", "2"), kSharingViolation);
  lock.close();
  EXPECT_EQ(get("d/X.INI"), "[s]\r\nk=1\r\n");
  EXPECT_EQ(delete_profile_key("D:\\NOCH.INI", "s", "k"), kOk);  // nothing to remove: no file made
  EXPECT_FALSE(exists("d/NOCH.INI"));
}

}  // namespace
}  // namespace zintar::platform::dos::test
