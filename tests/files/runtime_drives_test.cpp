// The drive table of a real run: --drive and --config, the start directory, the runtime's
// own C: folder made on first use, and names created as written on the host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/host/transcript.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

TEST(RuntimeDrives, CommandLineAndConfigurationFileMapDrives) {
  std::string dir = make_temp_dir("drives");
  fs::create_directories(dir + "/daten");
  fs::create_directories(dir + "/anderes");
  write_file(dir + "/zintar.ini", "[drives]\r\nE = daten\r\nF = /gibt/es/nicht\r\n");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/zintar.ini", "--drive", "G=anderes"};
  RunResult r = run_listing(
      "DECLARE S$\n"
      "ASSIGN #1,\"E:\\Neu.Dat\"\n"
      "BOPEN #1\n"
      "BPUT #1,69\n"
      "BCLOSE #1\n"
      "ASSIGN #2,\"g:\\klein.BIN\"\n"
      "BOPEN #2\n"
      "BPUT #2,71\n"
      "BCLOSE #2\n"
      "ASSIGN #3,\"F:\\X\"\n"
      "BOPEN #3\n"
      "LET S$=@CURDIR$(\"@\");\" \";%IOSTATUS\n"
      "MSGBOX S$,\"Laufwerke\",0\n",
      o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/daten/Neu.Dat"), "E");
  EXPECT_EQ(read_file(dir + "/anderes/klein.BIN"), "G");
  // The unusable setting is reported and the drive stays unmapped.
  EXPECT_NE(r.err.find("drive F: /gibt/es/nicht is no directory"), std::string::npos) << r.err;
  ASSERT_EQ(r.of_type("msgbox").size(), 1u);
  // The run's directory is reached through the host root, and F: is not mapped.
  std::string expected = "Z:" + fs::canonical(dir).string() + " 15";
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_NE(r.of_type("msgbox")[0].find(zintar::platform::json_quote(expected)), std::string::npos) << r.of_type("msgbox")[0];
}

// A configuration file of very many keys is read in time in step with its size (comparing
// every key with all kept so far took most of a minute for this one before the first line).
TEST(RuntimeDrives, AConfigurationOfManyKeysIsReadInLinearTime) {
  std::string dir = make_temp_dir("manykeys");
  fs::create_directories(dir + "/daten");
  std::string ini = "[drives]\r\n";
  for (int i = 0; i < 160000; ++i) ini += "Schluessel" + std::to_string(i) + "=x\r\n";
  ini += "E = daten\r\ne = woanders\r\n";  // the first entry of a key counts
  write_file(dir + "/zintar.ini", ini);
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/zintar.ini"};
  o.kill_after = 60;
  auto start = std::chrono::steady_clock::now();
  RunResult r = run_listing("ASSIGN #1,\"E:\\NEU.DAT\"\nBOPEN #1\nBPUT #1,69\nBCLOSE #1\n", o);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(read_file(dir + "/daten/NEU.DAT"), "E");
  EXPECT_NE(r.err.find("[drives] Schluessel159999 is no drive letter"), std::string::npos);
  EXPECT_LT(took, 15) << "the configuration file took far longer than reading it";
}

TEST(RuntimeDrives, TheStartDirectoryIsReachedThroughTheClosestDrive) {
  std::string dir = make_temp_dir("start");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "W=" + dir};
  RunResult r = run_listing("DECLARE S$\nLET S$=@CURDIR$(\"@\")\nMSGBOX S$,\"Start\",0\n", o);
  ASSERT_EQ(r.of_type("msgbox").size(), 1u);
  EXPECT_NE(r.of_type("msgbox")[0].find("\"text\":\"W:\\\\\""), std::string::npos) << r.of_type("msgbox")[0];
}

TEST(RuntimeDrives, TheRuntimesCFolderIsMadeOnFirstUse) {
  std::string dir = make_temp_dir("cfolder");
  RunOptions o;
  o.work_dir = dir;
  RunResult quiet = run_listing("DECLARE S$\nLET S$=$WINDIR\n", o);
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_FALSE(fs::exists(dir + "/.home/data/zintar/c"));
  RunResult used = run_listing("DECLARE S$\nLET S$=@INI$(\"WIN.INI\",\"intl\",\"sDate\")\nMSGBOX S$,\"INI\",0\n", o);
  ASSERT_EQ(used.of_type("msgbox").size(), 1u);
  EXPECT_NE(used.of_type("msgbox")[0].find("\"text\":\".\""), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir + "/.home/data/zintar/c/WINDOWS/SYSTEM"));
  EXPECT_NE(read_file(dir + "/.home/data/zintar/c/WINDOWS/WIN.INI").find("[intl]"), std::string::npos);
}

}  // namespace
}  // namespace zintar::test
