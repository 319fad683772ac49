// Directories and drives: make, remove, change, the current directory of each drive, disk
// space, and building the drive table from its settings.
#include "platform/dos/directory.h"

#include <cstdlib>

#include "platform/dos/drives.h"
#include "platform/dos/profile.h"
#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"
#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

using DirectoryTest = DosTest;

TEST_F(DirectoryTest, MakeChangeAndRemove) {
  EXPECT_EQ(make_directory("D:\\NEU"), kOk);
  EXPECT_TRUE(fs::is_directory(host("d/NEU")));
  EXPECT_EQ(make_directory("D:\\neu"), kAccessDenied);  // exists, in another case
  EXPECT_EQ(make_directory("D:\\FEHLT\\NEU"), kPathNotFound);
  EXPECT_EQ(change_directory("D:\\NEU"), kOk);
  std::string cwd;
  // Drive 0 means the current drive, D: here.
  ASSERT_EQ(current_directory(0, &cwd), kOk);
  EXPECT_EQ(cwd, "D:\\NEU");
  EXPECT_EQ(remove_directory("D:\\NEU"), kCurrentDirectory);
  EXPECT_EQ(make_directory("UNTER"), kOk);  // relative to the current directory
  EXPECT_TRUE(fs::is_directory(host("d/NEU/UNTER")));
  // D:\NEU has to stop being the current directory first, or the next removal would fail with
  // kCurrentDirectory and not because UNTER is in it.
  EXPECT_EQ(change_directory(".."), kOk);
  EXPECT_EQ(remove_directory("D:\\NEU"), kAccessDenied);  // not empty
  EXPECT_EQ(remove_directory("D:\\NEU\\UNTER"), kOk);
  EXPECT_EQ(remove_directory("D:\\NEU"), kOk);
  EXPECT_EQ(remove_directory("D:\\NEU"), kPathNotFound);
  EXPECT_EQ(remove_directory("D:\\"), kAccessDenied);
  EXPECT_EQ(change_directory("D:\\FEHLT"), kPathNotFound);
}

TEST_F(DirectoryTest, EachDriveKeepsItsCurrentDirectory) {
  fs::create_directories(host("c/WINDOWS"));
  fs::create_directories(host("d/DATEN"));
  ASSERT_EQ(change_directory("D:\\daten"), kOk);
  // Drive numbers count from A = 1, so C: is 3, D: is 4 and the unmapped Q: is 17.
  EXPECT_EQ(current_drive(), 4);
  ASSERT_EQ(change_directory("C:\\WINDOWS"), kOk);  // a drive letter switches the drive too
  EXPECT_EQ(current_drive(), 3);
  std::string c, d, q;
  ASSERT_EQ(current_directory(3, &c), kOk);
  ASSERT_EQ(current_directory(4, &d), kOk);
  EXPECT_EQ(c, "C:\\WINDOWS");
  EXPECT_EQ(d, "D:\\DATEN");
  // The output is filled in although the call fails: an unmapped drive reports its root.
  EXPECT_EQ(current_directory(17, &q), kInvalidDrive);
  EXPECT_EQ(q, "Q:\\");
  EXPECT_EQ(change_directory("Q:\\"), kInvalidDrive);
  EXPECT_EQ(change_directory("D:"), kOk);  // only the drive
  EXPECT_EQ(current_drive(), 4);
  // A bare name goes through the directory D: remembered while C: was current. The file need not
  // exist for resolve() to give its host path.
  EXPECT_EQ(resolve("X.TXT").host, host("d/DATEN/X.TXT"));
}

TEST_F(DirectoryTest, DiskSpace) {
  uint64_t total = 0, free = 0;
  ASSERT_EQ(disk_space(4, &total, &free), kOk);
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
  EXPECT_EQ(disk_space(17, &total, &free), kInvalidDrive);
}

// Runs configure_drives with the XDG base directories moved into the temporary tree, so the
// default C: folder and settings file are looked for there and not in the home of the user running
// the tests.
class DriveSetupTest : public DosTest {
 protected:
  void SetUp() override {
    // The base goes first because host() needs the tree it makes. The drive table it sets up is
    // replaced when a test calls configure_drives again.
    DosTest::SetUp();
    ::setenv("XDG_DATA_HOME", host("data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", host("config").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    DosTest::TearDown();
  }
};

TEST_F(DriveSetupTest, DefaultsMakeTheRuntimesCFolderOnFirstUse) {
  DriveSetup s;
  s.start_dir = host("d");
  // No settings file exists here, and that is not reported; only one named in config_file has to
  // be readable.
  EXPECT_TRUE(configure_drives(s).empty());
  EXPECT_FALSE(exists("data/zintar/c"));  // nothing made before it is used
  EXPECT_EQ(current_drive(), kDriveZ);    // the start directory through the host root
  EXPECT_EQ(resolve("X").host, host("d/X"));
  // This read is the first use that creates the C: folder, so the check for its absence stands
  // above and those for its contents below.
  EXPECT_EQ(read_win_ini("intl", "sShortDate", "?"), "dd.MM.yyyy");
  EXPECT_TRUE(fs::is_directory(host("data/zintar/c/WINDOWS/SYSTEM")));
  EXPECT_TRUE(exists("data/zintar/c/WINDOWS/WIN.INI"));
}

TEST_F(DriveSetupTest, AWinIniThatCannotBeWrittenWholeIsNotLeftHalfMade) {
  DriveSetup s;
  s.start_dir = host("d");
  configure_drives(s);
  fail_.write_budget = 10;  // the disk fills up while WIN.INI is made
  // The caller's own default comes back when WIN.INI cannot be made, so "?" tells this case from a
  // value read.
  EXPECT_EQ(read_win_ini("intl", "sShortDate", "?"), "?");
  EXPECT_FALSE(exists("data/zintar/c/WINDOWS/WIN.INI"));
  fail_.write_budget = -1;  // the next use makes it whole
  EXPECT_EQ(read_win_ini("intl", "sShortDate", "?"), "dd.MM.yyyy");
  EXPECT_EQ(get("data/zintar/c/WINDOWS/WIN.INI"), kDefaultWinIni);
}

TEST_F(DriveSetupTest, ConfigFileAndCommandLineOverrideTheDefaults) {
  fs::create_directories(host("e"));
  // E is relative to config/zintar, so ../../e leads to the tree's e. C is overridden by s.drives
  // below, the empty Z removes that drive, and M and XY each give one problem without stopping the
  // other entries.
  put("config/zintar/zintar.ini",
      "; drives of this machine\r\n[drives]\r\nE = ../../e\r\nC = " + host("d") + "\r\nZ =\r\nM = /no/such/dir\r\nXY = 1\r\n");
  DriveSetup s;
  s.start_dir = host("e");
  s.drives = {{'C', host("c")}};
  auto problems = configure_drives(s);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("M: /no/such/dir"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("XY"), std::string::npos) << problems[1];
  // The expected roots are made canonical because the temporary directory may itself lie behind a
  // symbolic link.
  EXPECT_EQ(drive_root(5), fs::canonical(host("e")).string());   // relative to the file
  EXPECT_EQ(drive_root(3), fs::canonical(host("c")).string());   // --drive wins
  EXPECT_FALSE(drive_mapped(kDriveZ));                           // unmapped by the file
  EXPECT_FALSE(drive_mapped(13));
  EXPECT_EQ(current_drive(), 5);  // the start directory is E:'s root
  // A single problem also shows that the default file is not read as well, since its M and XY
  // entries would be reported again.
  s.config_file = host("config/none.ini");
  problems = configure_drives(s);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot read"), std::string::npos);
}

TEST_F(DriveSetupTest, StartDirectoryIsReachedThroughTheClosestDrive) {
  fs::create_directories(host("d/work/sub"));
  DriveSetup s;
  s.defaults = false;
  // Both roots contain the start directory: Y: would give Y:\d\work\sub, W: gives W:\sub. The
  // deeper root wins, and W is drive 23.
  s.drives = {{'Y', root_.string()}, {'W', host("d/work")}};
  s.start_dir = host("d/work/sub");
  configure_drives(s);
  EXPECT_EQ(current_drive(), 23);
  std::string cwd;
  current_directory(0, &cwd);
  EXPECT_EQ(cwd, "W:\\sub");
}

}  // namespace
}  // namespace zintar::platform::dos::test
