// A temporary directory tree (mapped as drives C: and D: for the service's tests), and a
// host file system that fails on purpose where a test asks it to.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/host_fs.h"

namespace zintar::platform::dos::test {

namespace fs = std::filesystem;

// The host's file system, with failures switched on by the test.
class FailingFs : public HostFs {
 public:
  // Writes stop after this many more bytes (then ENOSPC); negative: never.
  long write_budget = -1;
  int rename_error = 0;  // returned by every rename when not 0
  int read_error = 0;    // returned by every pread when not 0, after nothing was read
  int writes = 0;        // pwrite calls seen

  int pread(int fd, void* buf, size_t n, uint64_t offset, size_t* done) override {
    if (read_error) {
      *done = 0;
      return read_error;
    }
    return HostFs::pread(fd, buf, n, offset, done);
  }

  int pwrite(int fd, const void* buf, size_t n, uint64_t offset, size_t* done) override {
    ++writes;
    if (write_budget < 0) return HostFs::pwrite(fd, buf, n, offset, done);
    size_t allowed = static_cast<size_t>(write_budget) < n ? static_cast<size_t>(write_budget) : n;
    int e = HostFs::pwrite(fd, buf, allowed, offset, done);
    write_budget -= static_cast<long>(*done);
    if (e == 0 && allowed < n) return ENOSPC;
    return e;
  }
  int rename(const std::string& from, const std::string& to) override {
    if (rename_error) return rename_error;
    return HostFs::rename(from, to);
  }
  // The host's rule for a user who is not root (tests may run as root, who is exempt): the
  // extended attributes of a file or directory change only while it is writable.
  int set_dos_attributes(const std::string& path, uint8_t attributes) override {
    HostStat st;
    if (int e = HostFs::stat(path, &st); e != 0) return e;
    if ((st.mode & 0200) == 0) return EACCES;
    return HostFs::set_dos_attributes(path, attributes);
  }
};

// A fresh directory tree for one test, removed afterwards (read-only entries included).
// host(), put(), get() and exists() take paths relative to its folder `base`.
class TreeTest : public testing::Test {
 protected:
  void make_tree(const std::string& prefix, const std::string& base = "") {
    root_ = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    base_ = base;
    fs::remove_all(root_);
    fs::create_directories(root_ / base_);
  }
  void remove_tree() {
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  std::string host(const std::string& rel) const { return (root_ / base_ / rel).string(); }
  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(fs::path(host(rel)).parent_path());
    std::ofstream(host(rel), std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& rel) const { return fs::exists(host(rel)); }

  fs::path root_;
  std::string base_;
};

// Drives C: and D: on the folders c and d of the tree; host() paths start with "c/" or "d/".
class DosTest : public TreeTest {
 protected:
  void SetUp() override {
    make_tree("zintar-dos");
    fs::create_directories(root_ / "c");
    fs::create_directories(root_ / "d");
    DriveSetup s;
    s.defaults = false;
    s.drives = {{'C', (root_ / "c").string()}, {'D', (root_ / "d").string()}};
    s.start_dir = (root_ / "d").string();
    auto problems = configure_drives(s);
    ASSERT_TRUE(problems.empty()) << problems.front();
    set_host_fs(&fail_);
  }
  void TearDown() override {
    set_host_fs(nullptr);
    remove_tree();
  }

  FailingFs fail_;
};

}  // namespace zintar::platform::dos::test
