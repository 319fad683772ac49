// Files by DOS name: opening, creating, reading and writing, sharing, read-only files,
// rename and delete, and what a write that stops short or a rename that fails leaves.
#include "platform/dos/file.h"

#include <cstring>

#include "platform/dos/attributes.h"
#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

using FileTest = DosTest;

TEST_F(FileTest, CreateWriteSeekReadTruncate) {
  File f;
  ASSERT_EQ(f.create("D:\\NEU.DAT"), kOk);
  uint32_t put = 0, got = 0;
  ASSERT_EQ(f.write("ABCDEF", 6, &put), kOk);
  EXPECT_EQ(put, 6u);
  EXPECT_EQ(f.position(), 6u);
  ASSERT_EQ(f.seek(2), kOk);
  char buf[8] = {};
  ASSERT_EQ(f.read(buf, 8, &got), kOk);
  EXPECT_EQ(got, 4u);  // the end of the file is no error
  EXPECT_EQ(std::string(buf, got), "CDEF");
  ASSERT_EQ(f.seek(10), kOk);  // beyond the end: a write fills the gap with zeros
  ASSERT_EQ(f.write("Z", 1, &put), kOk);
  uint32_t size = 0;
  ASSERT_EQ(f.size(&size), kOk);
  EXPECT_EQ(size, 11u);
  ASSERT_EQ(f.truncate(3), kOk);
  ASSERT_EQ(f.close(), kOk);
  EXPECT_EQ(get("d/NEU.DAT"), "ABC");
  EXPECT_EQ(f.close(), kInvalidHandle);
  EXPECT_EQ(f.read(buf, 1, &got), kInvalidHandle);
}

// Reading on across 4 GiB goes on at 4 GiB, never back at the start of the file; the DOS
// values stay 32 bits wide and read 4 GiB - 1 beyond. (The file is sparse: no disk space.)
TEST_F(FileTest, PositionsBeyondFourGibibytesDoNotWrap) {
  const uint64_t four_gib = 1ull << 32;
  put("d/GROSS.DAT", "ANFANG");
  fs::resize_file(host("d/GROSS.DAT"), four_gib + 64);
  {
    std::fstream f(host("d/GROSS.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(four_gib + 16));
    f.write("WEITER", 6);
  }
  File f;
  ASSERT_EQ(f.open("D:\\GROSS.DAT", kReadOnly), kOk);
  ASSERT_EQ(f.seek(0xFFFFFFF0u), kOk);
  char buf[32];
  uint32_t got = 0;
  ASSERT_EQ(f.read(buf, 32, &got), kOk);
  EXPECT_EQ(got, 32u);
  EXPECT_EQ(f.position(), 0xFFFFFFFFu);
  EXPECT_EQ(f.position64(), four_gib + 16);
  ASSERT_EQ(f.read(buf, 6, &got), kOk);
  EXPECT_EQ(std::string(buf, got), "WEITER");
  uint32_t size = 0;
  ASSERT_EQ(f.size(&size), kOk);
  EXPECT_EQ(size, 0xFFFFFFFFu);
  uint64_t size64 = 0;
  ASSERT_EQ(f.size64(&size64), kOk);
  EXPECT_EQ(size64, four_gib + 64);
  // Reading to the end ends.
  ASSERT_EQ(f.read(buf, 32, &got), kOk);
  ASSERT_EQ(f.read(buf, 32, &got), kOk);
  EXPECT_EQ(got, 10u);
  ASSERT_EQ(f.read(buf, 32, &got), kOk);
  EXPECT_EQ(got, 0u);
}

TEST_F(FileTest, OpenFailuresAreDosErrors) {
  put("d/ALT.TXT", "alt");
  fs::create_directories(host("d/VERZ"));
  File f;
  EXPECT_EQ(f.open("D:\\FEHLT.TXT", kReadOnly), kFileNotFound);
  EXPECT_EQ(f.open("D:\\FEHLT\\X.TXT", kReadOnly), kPathNotFound);
  EXPECT_EQ(f.open("Q:\\X.TXT", kReadOnly), kInvalidDrive);
  EXPECT_EQ(f.open("D:\\VERZ", kReadOnly), kAccessDenied);
  EXPECT_EQ(f.create("D:\\VERZ"), kAccessDenied);
  EXPECT_EQ(f.open("D:\\ALT.TXT", 3), kInvalidAccess);
  EXPECT_EQ(f.create_new("D:\\ALT.TXT"), kFileExists);
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(get("d/ALT.TXT"), "alt");
}

TEST_F(FileTest, ReadOnlyFilesAndReadOnlyOpensRefuseWriting) {
  put("d/FEST.TXT", "fest");
  ASSERT_EQ(set_attributes("D:\\FEST.TXT", kAttrReadOnly), kOk);
  File f;
  EXPECT_EQ(f.open("D:\\FEST.TXT", kReadWrite), kAccessDenied);
  EXPECT_EQ(f.open("D:\\FEST.TXT", kWriteOnly), kAccessDenied);
  EXPECT_EQ(f.create("D:\\FEST.TXT"), kAccessDenied);
  EXPECT_EQ(delete_file("D:\\FEST.TXT"), kAccessDenied);
  ASSERT_EQ(f.open("D:\\FEST.TXT", kReadOnly), kOk);
  uint32_t put = 0;
  EXPECT_EQ(f.write("x", 1, &put), kAccessDenied);
  EXPECT_EQ(f.truncate(0), kAccessDenied);
  f.close();
  EXPECT_EQ(get("d/FEST.TXT"), "fest");
}

TEST_F(FileTest, SharingModesBetweenOpens) {
  put("d/T.DBF", "daten");
  File a, b;
  ASSERT_EQ(a.open("D:\\T.DBF", kReadWrite | kDenyWrite), kOk);
  EXPECT_EQ(b.open("D:\\T.DBF", kReadWrite), kSharingViolation);
  EXPECT_EQ(b.create("D:\\T.DBF"), kSharingViolation);  // refused before truncating
  EXPECT_EQ(get("d/T.DBF"), "daten");
  EXPECT_EQ(b.open("D:\\T.DBF", kReadOnly | kDenyNone), kOk);
  b.close();
  EXPECT_EQ(b.open("D:\\T.DBF", kReadOnly | kDenyRead), kSharingViolation);  // a already reads
  a.close();
  ASSERT_EQ(a.open("D:\\T.DBF", kReadOnly | kDenyAll), kOk);
  EXPECT_EQ(b.open("d:\\t.dbf", kReadOnly), kSharingViolation);
  File moved = std::move(a);  // the sharing record follows the handle
  moved.close();
  EXPECT_EQ(b.open("D:\\T.DBF", kReadWrite), kOk);
}

TEST_F(FileTest, AWriteThatStopsShortSaysSo) {
  File f;
  ASSERT_EQ(f.create("D:\\VOLL.DAT"), kOk);
  fail_.write_budget = 4;
  uint32_t put = 0;
  EXPECT_EQ(f.write("123456", 6, &put), kDiskFull);
  EXPECT_EQ(put, 4u);
  EXPECT_EQ(f.position(), 4u);
  f.close();
  EXPECT_EQ(get("d/VOLL.DAT"), "1234");
}

TEST_F(FileTest, RenameAndDelete) {
  put("d/A.TXT", "a");
  put("d/B.TXT", "b");
  fs::create_directories(host("d/SUB"));
  EXPECT_EQ(rename_file("D:\\A.TXT", "D:\\B.TXT"), kAccessDenied);  // the target exists
  EXPECT_EQ(rename_file("D:\\A.TXT", "C:\\A.TXT"), kNotSameDevice);
  EXPECT_EQ(rename_file("D:\\FEHLT.TXT", "D:\\X.TXT"), kFileNotFound);
  EXPECT_EQ(rename_file("D:\\A.TXT", "D:\\SUB\\C.TXT"), kOk);  // moves within the drive
  EXPECT_EQ(get("d/SUB/C.TXT"), "a");
  EXPECT_EQ(rename_file("D:\\SUB\\C.TXT", "D:\\SUB\\c.txt"), kOk);  // a change of case only
  EXPECT_TRUE(exists("d/SUB/c.txt"));
  EXPECT_FALSE(exists("d/SUB/C.TXT"));
  EXPECT_EQ(delete_file("D:\\B.TXT"), kOk);
  EXPECT_FALSE(exists("d/B.TXT"));
  EXPECT_EQ(delete_file("D:\\B.TXT"), kFileNotFound);
  EXPECT_EQ(delete_file("D:\\SUB"), kAccessDenied);
}

TEST_F(FileTest, AFailedRenameLeavesBothNamesAsTheyWere) {
  put("d/A.TXT", "a");
  fail_.rename_error = EIO;
  EXPECT_NE(rename_file("D:\\A.TXT", "D:\\B.TXT"), kOk);
  EXPECT_EQ(get("d/A.TXT"), "a");
  EXPECT_FALSE(exists("d/B.TXT"));
}

// The stored attributes of a file the host holds read-only change too: a user who is not
// root may not change them while the file is not writable.
TEST_F(FileTest, AttributesChangeOnEntriesTheHostHoldsReadOnly) {
  struct Case {
    const char* name;
    bool directory;
    uint8_t before, after;  // set first, then set again
    uint8_t want;           // as read back
  } cases[] = {
      {"D:\\A.TXT", false, 0, kAttrReadOnly | kAttrHidden, kAttrReadOnly | kAttrHidden},
      {"D:\\B.TXT", false, kAttrReadOnly, kAttrReadOnly | kAttrSystem, kAttrReadOnly | kAttrSystem},
      {"D:\\C.TXT", false, kAttrReadOnly | kAttrHidden, kAttrArchive, kAttrArchive},
      {"D:\\E", true, 0, kAttrReadOnly | kAttrHidden, kAttrDirectory | kAttrReadOnly | kAttrHidden},
  };
  for (const auto& c : cases) {
    std::string rel = std::string("d/") + (c.name + 3);
    if (c.directory) {
      fs::create_directories(host(rel));
    } else {
      put(rel, "x");
    }
    ASSERT_EQ(set_attributes(c.name, c.before), kOk) << c.name;
    EXPECT_EQ(set_attributes(c.name, c.after), kOk) << c.name;
    uint8_t a = 0;
    ASSERT_EQ(get_attributes(c.name, &a), kOk) << c.name;
    EXPECT_EQ(a, c.want) << c.name;
    if (!c.directory) {
      EXPECT_EQ((fs::status(host(rel)).permissions() & fs::perms::owner_write) == fs::perms::none,
                (c.after & kAttrReadOnly) != 0)
          << c.name;
    }
  }
  // A directory the host itself holds without write permission keeps it.
  fs::create_directories(host("d/F"));
  fs::permissions(host("d/F"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(set_attributes("D:\\F", kAttrReadOnly | kAttrHidden), kOk);
  uint8_t a = 0;
  ASSERT_EQ(get_attributes("D:\\F", &a), kOk);
  EXPECT_EQ(a, kAttrDirectory | kAttrReadOnly | kAttrHidden);
  EXPECT_EQ(fs::status(host("d/F")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(FileTest, AttributesAndTimes) {
  put("d/A.TXT", "a");
  fs::create_directories(host("d/SUB"));
  uint8_t a = 0;
  ASSERT_EQ(get_attributes("D:\\A.TXT", &a), kOk);
  EXPECT_EQ(a, kAttrArchive);
  ASSERT_EQ(get_attributes("D:\\SUB", &a), kOk);
  EXPECT_EQ(a, kAttrDirectory);
  ASSERT_EQ(set_attributes("D:\\A.TXT", kAttrHidden | kAttrSystem | kAttrReadOnly), kOk);
  ASSERT_EQ(get_attributes("D:\\A.TXT", &a), kOk);
  EXPECT_EQ(a, kAttrHidden | kAttrSystem | kAttrReadOnly);
  EXPECT_EQ(fs::status(host("d/A.TXT")).permissions() & fs::perms::owner_write, fs::perms::none);
  ASSERT_EQ(set_attributes("D:\\A.TXT", 0), kOk);
  ASSERT_EQ(get_attributes("D:\\A.TXT", &a), kOk);
  EXPECT_EQ(a, 0);
  EXPECT_NE(fs::status(host("d/A.TXT")).permissions() & fs::perms::owner_write, fs::perms::none);
  // Writing gives a file the archive attribute again.
  File f;
  ASSERT_EQ(f.open("D:\\A.TXT", kWriteOnly), kOk);
  f.close();
  ASSERT_EQ(get_attributes("D:\\A.TXT", &a), kOk);
  EXPECT_EQ(a, kAttrArchive);
  EXPECT_EQ(set_attributes("D:\\A.TXT", kAttrDirectory), kAccessDenied);
  EXPECT_EQ(set_attributes("D:\\FEHLT", 0), kFileNotFound);
  // A read-only directory still takes new files.
  ASSERT_EQ(set_attributes("D:\\SUB", kAttrReadOnly), kOk);
  ASSERT_EQ(get_attributes("D:\\SUB", &a), kOk);
  EXPECT_EQ(a, kAttrDirectory | kAttrReadOnly);
  EXPECT_EQ(f.create("D:\\SUB\\NEU.TXT"), kOk);

  struct tm tm {};
  tm.tm_year = 96;
  tm.tm_mon = 0;
  tm.tm_mday = 5;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  ASSERT_EQ(host_fs().utime(host("d/A.TXT"), mktime(&tm)), 0);
  FileTime t;
  ASSERT_EQ(get_file_time("D:\\A.TXT", &t), kOk);
  EXPECT_EQ(t.year * 10000 + t.month * 100 + t.day, 19960105);
  EXPECT_EQ(t.hour, 12);
}

}  // namespace
}  // namespace zintar::platform::dos::test
