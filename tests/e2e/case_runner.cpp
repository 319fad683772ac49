// Runs every .case file under cases/. A case file has sections, each opened by a line
// "--- NAME":
//
//   (text before the first section)  what the case shows
//   --- program    the listing (required)
//   --- events     the --events file
//   --- args       runtime options, blank-separated, before the program
//   --- params     the program's own parameters
//   --- text       the expected --dump-text output
//   --- expect     the expected transcript, one JSON object per line (required)
//
// ZINTAR_UPDATE_CASES=1 writes the actual transcript into the expect section instead of
// comparing: review the diff before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/e2e/case_file.h"
#include "tests/support/run.h"

namespace fs = std::filesystem;
using namespace zintar::test;

namespace {

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

class CaseTest : public testing::TestWithParam<Case> {};

TEST_P(CaseTest, ProducesItsTranscript) {
  const Case& c = GetParam();
  std::string text = read_file(c.path.string());
  std::string preamble;
  auto sec = sections(text, preamble);
  ASSERT_TRUE(sec.has("program")) << c.path << ": no program section";
  RunOptions opt;
  opt.events = sec.get("events");
  opt.runtime_args = words(sec.get("args"));
  opt.program_args = words(sec.get("params"));
  opt.work_dir = make_temp_dir(c.name);
  bool want_text = sec.has("text");
  if (want_text) {
    opt.runtime_args.push_back("--dump-text");
    opt.runtime_args.push_back(opt.work_dir + "/.text");
  }
  RunResult r = run_listing(sec.get("program"), opt);
  if (std::getenv("ZINTAR_UPDATE_CASES")) {
    std::string out = preamble;
    for (const auto& [name, body] : sec.list) {
      if (name == "expect") continue;
      out += "--- " + name + "\n" + (name == "text" && want_text ? read_file(opt.work_dir + "/.text") : body);
    }
    out += "--- expect\n" + r.transcript_text();
    write_file(c.path.string(), out);
    GTEST_SKIP() << "updated " << c.path;
  }
  ASSERT_TRUE(sec.has("expect")) << c.path << ": no expect section";
  EXPECT_EQ(lines_of(sec.get("expect")), r.transcript) << c.path << "\nstderr:\n" << r.err;
  if (want_text) {
    EXPECT_EQ(sec.get("text"), read_file(opt.work_dir + "/.text")) << c.path;
  }
}

// The same cases without a run deadline: the message pump then closes its gate for good
// whenever nothing is due, and everything that makes work for it (timers, posted messages,
// paints, timed script events, closed windows) must open it again, so every case still
// leaves its transcript. A hang is killed instead of ended by --timeout.
TEST_P(CaseTest, ProducesItsTranscriptWithoutADeadline) {
  const Case& c = GetParam();
  std::string preamble;
  auto sec = sections(read_file(c.path.string()), preamble);
  if (!sec.has("expect") || std::getenv("ZINTAR_UPDATE_CASES")) GTEST_SKIP() << "no transcript to compare";
  std::vector<std::string> args = words(sec.get("args"));
  for (const auto& a : args)
    if (a == "--timeout") GTEST_SKIP() << "the case is about its deadline";
  RunOptions opt;
  opt.events = sec.get("events");
  opt.runtime_args = args;
  opt.program_args = words(sec.get("params"));
  opt.work_dir = make_temp_dir(c.name);
  opt.timeout = 0;
  opt.kill_after = 30;
  RunResult r = run_listing(sec.get("program"), opt);
  EXPECT_EQ(lines_of(sec.get("expect")), r.transcript) << c.path << "\nstderr:\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTest, testing::ValuesIn(find_cases(ZINTAR_CASES_DIR)),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
