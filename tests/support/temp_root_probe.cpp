// A test program for temp_root_test.cpp: its tests make directories with make_temp_dir, one
// with a forked child that leaves through exit() (which runs the exit handlers), and one
// that fails (disabled unless asked for).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/run.h"

namespace {

TEST(Probe, ForkedChildLeavingByExitKeepsTheDirectories) {
  std::string dir = zintar::test::make_temp_dir("probe");
  zintar::test::write_file(dir + "/file", "x");
  pid_t pid = ::fork();
  if (pid == 0) std::exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(std::filesystem::exists(dir + "/file"));
}

TEST(Probe, DISABLED_FailsOnPurpose) {
  std::string dir = zintar::test::make_temp_dir("probe");
  zintar::test::write_file(dir + "/file", "x");
  ADD_FAILURE() << "failing on purpose";
}

}  // namespace
