// DOS names on host paths: drives, letter case, separators, relative paths, "." and "..",
// trailing blanks and dots, host absolute paths, and the errors of bad names.
#include "platform/dos/resolve.h"

#include "platform/dos/directory.h"
#include "platform/dos/dos_name.h"
#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

class ResolveTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    put("d/Daten/Brief.txt", "x");
    put("d/Daten/Sub/Tief.dat", "y");
    put("c/WINDOWS/WIN.INI", "");
  }
};

struct PathCase {
  const char* name;
  const char* dos;   // the DOS name it resolves to
  bool exists;
};

TEST_F(ResolveTest, FindsNamesInAnyCaseThroughDrivesAndRelativePaths) {
  ASSERT_EQ(change_directory("D:\\DATEN"), kOk);
  const PathCase cases[] = {
      {"D:\\DATEN\\BRIEF.TXT", "D:\\Daten\\Brief.txt", true},
      {"d:\\daten\\brief.txt", "D:\\Daten\\Brief.txt", true},
      {"D:/Daten/Brief.TXT", "D:\\Daten\\Brief.txt", true},
      {"BRIEF.TXT", "D:\\Daten\\Brief.txt", true},              // the current directory
      {"D:brief.txt", "D:\\Daten\\Brief.txt", true},            // the drive's current directory
      {"SUB\\TIEF.DAT", "D:\\Daten\\Sub\\Tief.dat", true},
      {"SUB\\..\\BRIEF.TXT", "D:\\Daten\\Brief.txt", true},
      {".\\SUB\\.\\TIEF.DAT", "D:\\Daten\\Sub\\Tief.dat", true},
      {"..\\DATEN\\BRIEF.TXT", "D:\\Daten\\Brief.txt", true},
      {"\\..\\..\\DATEN\\BRIEF.TXT", "D:\\Daten\\Brief.txt", true},  // ".." stops at the root
      {"BRIEF.TXT  ", "D:\\Daten\\Brief.txt", true},            // trailing blanks
      {"BRIEF.TXT.", "D:\\Daten\\Brief.txt", true},             // trailing dot
      {"  BRIEF.TXT", "D:\\Daten\\Brief.txt", true},            // leading blanks of the name
      {"C:\\windows\\win.ini", "C:\\WINDOWS\\WIN.INI", true},
      {"NEU.TXT", "D:\\Daten\\NEU.TXT", false},                 // new names as written
      {"Neu.Txt", "D:\\Daten\\Neu.Txt", false},
      {"D:\\", "D:\\", true},
      {"D:", "D:\\Daten", true},
  };
  for (const auto& c : cases) {
    Resolved r = resolve(c.name);
    EXPECT_EQ(r.error, kOk) << c.name;
    EXPECT_EQ(r.dos_name(), c.dos) << c.name;
    EXPECT_EQ(r.exists, c.exists) << c.name;
  }
  EXPECT_EQ(resolve("brief.txt").host, host("d/Daten/Brief.txt"));
  EXPECT_EQ(resolve("neu.txt").host, host("d/Daten/neu.txt"));
}

// A name found in another letter case is kept for the next lookup of the same spelling;
// whatever happens to the file afterwards, by the program or outside it, the next lookup
// must see the disk as it is, not what was kept.
TEST_F(ResolveTest, KeptNamesFollowTheDisk) {
  const char* spelling = "D:\\DATEN\\BRIEF.TXT";
  ASSERT_EQ(resolve(spelling).dos_name(), "D:\\Daten\\Brief.txt");
  ASSERT_EQ(resolve(spelling).dos_name(), "D:\\Daten\\Brief.txt");  // from what was kept

  fs::rename(host("d/Daten/Brief.txt"), host("d/Daten/BRIEF.Txt"));  // renamed outside
  Resolved r = resolve(spelling);
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.dos_name(), "D:\\Daten\\BRIEF.Txt");

  fs::remove(host("d/Daten/BRIEF.Txt"));  // deleted
  r = resolve(spelling);
  EXPECT_FALSE(r.exists);
  EXPECT_EQ(r.dos_name(), "D:\\Daten\\BRIEF.TXT");  // a new name, as written

  put("d/Daten/brief.txt", "neu");  // made again, in yet another case
  r = resolve(spelling);
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.dos_name(), "D:\\Daten\\brief.txt");
  EXPECT_EQ(r.host, host("d/Daten/brief.txt"));

  // The spelling itself made on the disk: it wins over what was kept, as it always does.
  put("d/DATEN/BRIEF.TXT", "genau");
  r = resolve(spelling);
  EXPECT_EQ(r.dos_name(), "D:\\DATEN\\BRIEF.TXT");
  EXPECT_EQ(r.host, host("d/DATEN/BRIEF.TXT"));
  fs::remove_all(host("d/DATEN"));

  // A directory in the path renamed: the names kept below it lead nowhere any more.
  ASSERT_EQ(resolve("D:\\DATEN\\SUB\\TIEF.DAT").dos_name(), "D:\\Daten\\Sub\\Tief.dat");
  fs::rename(host("d/Daten/Sub"), host("d/Daten/sub"));
  EXPECT_EQ(resolve("D:\\DATEN\\SUB\\TIEF.DAT").dos_name(), "D:\\Daten\\sub\\Tief.dat");
}

TEST_F(ResolveTest, BadNamesGetTheirDosErrors) {
  struct ErrorCase {
    const char* name;
    Error error;
  } cases[] = {
      {"Q:\\X.TXT", kInvalidDrive},               // no such drive
      {"D:\\KEINER\\X.TXT", kPathNotFound},       // missing directory on the way
      {"D:\\DATEN\\BRIEF.TXT\\X", kPathNotFound},  // a file where a directory is needed
      {"D:\\A<B.TXT", kPathNotFound},             // characters no DOS name holds
      {"D:\\A*.TXT", kPathNotFound},
      {"D:\\A|B", kPathNotFound},
      {"", kPathNotFound},
      {"D:\\...", kPathNotFound},
      {"1:\\X", kPathNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve(c.name).error, c.error) << c.name;
}

TEST_F(ResolveTest, HostAbsolutePathsGoThroughTheDriveThatHoldsThem) {
  Resolved r = resolve(host("d/daten/BRIEF.TXT"));
  EXPECT_EQ(r.error, kOk);
  EXPECT_EQ(r.dos_name(), "D:\\Daten\\Brief.txt");
  EXPECT_TRUE(r.exists);
  // Without a drive holding it, a host path is out of reach.
  EXPECT_EQ(resolve("/etc/passwd").error, kPathNotFound);
}

TEST_F(ResolveTest, NulIsTheNullDeviceInAnyExistingDirectory) {
  EXPECT_TRUE(resolve("NUL").device);
  EXPECT_TRUE(resolve("D:\\DATEN\\nul.txt").device);
  EXPECT_EQ(resolve("D:\\KEINER\\NUL").error, kPathNotFound);
}

TEST(DosNames, PatternsMatchAsDosMatchesThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "BRIEF.TXT", true},    {"*.*", "README", true},      {"*.*", "..", true},
      {"*.TXT", "brief.txt", true},  {"*.TXT", "BRIEF.DOC", false}, {"*", "README", true},
      {"*", "BRIEF.TXT", false},     {"*.", "README", true},       {"*.", "BRIEF.TXT", false},
      {"A?.TXT", "A.TXT", true},     {"A?.TXT", "AB.TXT", true},   {"A?.TXT", "ABC.TXT", false},
      {"?B.TXT", "B.TXT", false},    {"BRIEF.TXT", "Brief.Txt", true}, {"B*X.TXT", "BRIEF.TXT", true},
      {"*.T?T", "A.TXT", true},      {"*.T?T", "A.TT", false},     {"*.*", "archiv.tar.gz", true},
      {"*.GZ", "archiv.tar.gz", true}, {"\xC4RGER.*", "\xE4rger.txt", true},
  };
  for (const auto& c : cases) EXPECT_EQ(match_pattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace zintar::platform::dos::test
