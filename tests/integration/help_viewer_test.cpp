// The help command with a viewer from the configuration file: the viewer is started without
// a shell with the request and the host path of the help file as arguments of their own,
// for each request kind and for a file on a mapped drive; texts that a shell would act on
// arrive as they are. A missing viewer and unknown keys of [help] are said on stderr.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

// Waits up to ten seconds for the viewer to write its arguments.
std::string wait_for(const std::string& path) {
  for (int k = 0; k < 1000; ++k) {
    std::error_code ec;
    if (fs::exists(path, ec)) return read_file(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "<the viewer wrote nothing>";
}

// A viewer that writes its arguments, one a line, to the file its first argument names
// (written aside and renamed, so that the file is whole once it exists).
std::string make_viewer(const std::string& dir) {
  std::string path = dir + "/zeige hilfe.sh";
  write_file(path, "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

struct HelpCase {
  const char* name;
  const char* key;       // as written in the listing
  const char* arguments; // the viewer's arguments after its output file, FILE for the help file
};

class HelpViewer : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpViewer, GetsTheRequestAndTheHostPath) {
  const HelpCase& c = GetParam();
  std::string dir = make_temp_dir(std::string("help-") + c.name);
  fs::create_directories(dir + "/daten/Hilfe");
  std::string viewer = make_viewer(dir);
  // Quotes keep the blank of the viewer's path in one word; the rest are the viewer's own.
  write_file(dir + "/zintar.ini", "[help]\nviewer = \"" + viewer + "\" " + dir + "/ARGS.TXT\n");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/zintar.ini", "--drive", "D=" + dir + "/daten"};
  RunResult r = run_listing(std::string("HELP \"D:\\HILFE\\ZINTAR.HLP\",") + c.key + "\nMSGBOX \"fertig\",\"\",0\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("zintar:"), std::string::npos) << r.err;
  std::string want = c.arguments;
  want.replace(want.find("FILE"), 4, dir + "/daten/Hilfe/ZINTAR.HLP");
  EXPECT_EQ(wait_for(dir + "/ARGS.TXT"), want);
  ASSERT_EQ(r.of_type("help").size(), 1u) << r.transcript_text();
  EXPECT_NE(r.of_type("help")[0].find("\"file\":\"D:\\\\Hilfe\\\\ZINTAR.HLP\""), std::string::npos) << r.of_type("help")[0];
  // Nothing a shell would have run happened.
  EXPECT_FALSE(fs::exists(dir + "/BOESE"));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HelpViewer,
    ::testing::Values(HelpCase{"help_on_help", "\"?\"", "--help-on-help\nFILE\n"},
                      HelpCase{"index", "\"*\"", "--index\nFILE\n"},
                      HelpCase{"keyword", "\"Drucken\"", "--keyword\nDrucken\nFILE\n"},
                      HelpCase{"keyword_with_blanks", "\"Seite einrichten\"", "--keyword\nSeite einrichten\nFILE\n"},
                      HelpCase{"keyword_like_an_option", "\"--index\"", "--keyword\n--index\nFILE\n"},
                      HelpCase{"keyword_a_shell_would_run", "\"x; touch BOESE; $(touch BOESE)\"",
                               "--keyword\nx; touch BOESE; $(touch BOESE)\nFILE\n"},
                      HelpCase{"keyword_umlaut", "\"Größe\"", "--keyword\nGröße\nFILE\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpViewerSettings, AMissingViewerAndUnknownKeysAreSaidAndTheProgramGoesOn) {
  std::string dir = make_temp_dir("help-missing");
  write_file(dir + "/zintar.ini", "[help]\nviewer = " + dir + "/gibt-es-nicht\nfarbe = blau\n");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/zintar.ini"};
  RunResult r = run_listing("HELP \"C:\\A.HLP\",\"*\"\nMSGBOX \"weiter\",\"\",0\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("the help viewer " + dir + "/gibt-es-nicht cannot be started"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[help] unknown key farbe"), std::string::npos) << r.err;
  EXPECT_EQ(r.of_type("help").size(), 1u);
  EXPECT_EQ(r.of_type("msgbox").size(), 1u);
}

TEST(HelpViewerSettings, ARelativeViewerIsTakenFromTheConfigurationFolder) {
  std::string dir = make_temp_dir("help-relative");
  fs::create_directories(dir + "/conf/bin");
  fs::create_directories(dir + "/run");
  std::string viewer = make_viewer(dir + "/conf/bin");
  write_file(dir + "/conf/zintar.ini", "[help]\nviewer = \"bin/zeige hilfe.sh\" " + dir + "/ARGS.TXT\n");
  RunOptions o;
  o.work_dir = dir + "/run";
  o.runtime_args = {"--config", dir + "/conf/zintar.ini", "--drive", "D=" + dir};
  RunResult r = run_listing("HELP \"D:\\X.HLP\",\"?\"\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(wait_for(dir + "/ARGS.TXT"), "--help-on-help\n" + dir + "/X.HLP\n");
}

}  // namespace
}  // namespace zintar::test
