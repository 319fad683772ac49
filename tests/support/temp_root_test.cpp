// The directories of make_temp_dir go with the test process that made them when its tests
// pass, and stay (with their path on standard error) when one failed or
// ZINTAR_KEEP_TEST_DIRS asks for it; a forked child never removes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::vector<std::string> args;
  const char* keep;  // ZINTAR_KEEP_TEST_DIRS (nullptr: unset)
  int exit_code;
  bool kept;
};

// Sets an environment variable for the probe's run and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(TempRoot, GoesWithAPassingProcessAndStaysForAFailedOne) {
  const Case cases[] = {
      {"passing", {"--gtest_filter=Probe.*"}, nullptr, 0, false},
      {"passing, asked to keep", {"--gtest_filter=Probe.*"}, "1", 0, true},
      {"passing, keeping turned off", {"--gtest_filter=Probe.*"}, "0", 0, false},
      {"failing", {"--gtest_also_run_disabled_tests", "--gtest_filter=Probe.DISABLED_FailsOnPurpose"}, nullptr, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tmp = make_temp_dir("tmp");
    const std::string work = make_temp_dir("work");
    std::vector<std::string> argv = {TEMP_ROOT_PROBE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult r;
    {
      ScopedEnv t("TMPDIR", tmp.c_str());
      ScopedEnv b("TEST_TMPDIR", nullptr);
      ScopedEnv k("ZINTAR_KEEP_TEST_DIRS", c.keep);
      r = run_command(argv, work);
    }
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(tmp)) left.push_back(e.path());
    if (!c.kept) {
      EXPECT_TRUE(left.empty()) << left.front();
      EXPECT_EQ(r.err.find("kept in"), std::string::npos) << r.err;
      continue;
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename().string().rfind("zintar-tests-", 0), 0u) << left[0];
    EXPECT_TRUE(fs::exists(left[0] / "probe-0" / "file")) << left[0];
    EXPECT_NE(r.err.find("test directories kept in " + left[0].string() + "\n"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zintar::test
