// A run that ends at any moment of an append or a pack (the process killed at each write and
// rename in turn, or at a random time) leaves files that open, with every record whose
// append had returned, and indexes that hold together and lead to every record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "data/tables/db_error.h"
#include "data/tables/table_indexes.h"
#include "platform/dos/file.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAppends = 40;

void copy_dir(const Dir& from, const Dir& to) {
  for (const auto& e : fs::directory_iterator(from.path))
    fs::copy_file(e.path(), fs::path(to.path) / e.path().filename(), fs::copy_options::overwrite_existing);
}

std::string name_of(int i) { return "R" + std::to_string((i * 7919) % 1000 + 1000) + "-" + std::to_string(i); }

// The threads of this process. A forked copy runs table code without an exec, which is safe
// only while the process has no other thread: a lock another thread held at the fork (of
// the allocator, of stdio) would stay held in the copy for good.
int thread_count() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  return -1;
}

// Runs `work` in a child process that reports each acknowledged step on a pipe; returns the
// steps acknowledged before it ended.
template <typename Work>
std::vector<int> in_child(Work work, int kill_after_us = -1) {
  if (int n = thread_count(); n != 1) {
    ADD_FAILURE() << "the test process has " << n << " threads: a forked copy of it may hang";
    return {};
  }
  int p[2];
  if (::pipe(p) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    work([&](int step) {
      if (::write(p[1], &step, sizeof step) != sizeof step) _exit(3);
    });
    _exit(0);
  }
  ::close(p[1]);
  if (kill_after_us >= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(kill_after_us));
    ::kill(pid, SIGKILL);
  }
  std::vector<int> acked;
  int step;
  while (::read(p[0], &step, sizeof step) == sizeof step) acked.push_back(step);
  ::close(p[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return acked;
}

// The index holds one entry for every record, with its key.
void expect_index_matches(Table& t, const Dir& d, const std::string& file, const std::string& where) {
  IndexDump x = dump_index(d.file(file));
  ASSERT_EQ(x.error, "") << where;
  std::vector<std::pair<std::string, int32_t>> want;
  for (int32_t i = 1; i <= t.record_count; ++i) {
    std::vector<uint8_t> r(t.record_length);
    ASSERT_TRUE(read_record(t, i, r.data())) << where;
    want.emplace_back(std::string(reinterpret_cast<char*>(r.data()) + 1, 10), i);
  }
  auto got = x.entries;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << where;
}

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_table(base, "K", "NAME;C;10;0\r\nNR;N;6;0\r\nNOTIZ;M;10;0\r\n");
    Table t;
    open_work(t, base / "K");
    for (int i = 1; i <= 30; ++i) {
      put_field(t, 1, Text(name_of(i)));
      put_field(t, 2, Text(std::to_string(i)));
      if (i % 3) add_memo(t, 3, "Memo von " + name_of(i) + std::string(static_cast<size_t>(i) * 40, '.'));
      ASSERT_TRUE(append_record(t));
      blank_record(t);
    }
    ASSERT_TRUE(create_index(t, base / "K", "NAME"));
    for (int i = 3; i <= 30; i += 4) {
      go_to(t, i);
      ASSERT_TRUE(delete_record(t));
    }
    close_table(t);
  }

  // The appends of one child: each acknowledged after append_record returned. Without
  // `wrapped` the files are the production service's own, which changes bytes in place
  // through mappings instead of writes.
  static void appends(const Dir& d, FaultyFiles::Fault fault, int at, const std::function<void(int)>& ack,
                      bool wrapped = true) {
    std::optional<FaultyFiles> faults;
    if (wrapped) faults.emplace();
    Table t;
    if (!open_table(t, d / "K") || !start_work(t) || !open_index_list(t, d / "K")) _exit(4);
    if (faults) faults->arm(fault, faults->writes() + at);
    for (int i = 31; i < 31 + kAppends; ++i) {
      put_field(t, 1, Text(name_of(i)));
      put_field(t, 2, Text(std::to_string(i)));
      if (!append_record(t)) _exit(5);
      ack(i);
    }
  }

  void check_after_appends(const Dir& d, const std::vector<int>& acked, const std::string& where) {
    Table t;
    db_clear();
    ASSERT_TRUE(open_table(t, d / "K")) << where << db_error().detail.str();
    ASSERT_TRUE(start_work(t));
    int last = acked.empty() ? 30 : acked.back();
    ASSERT_GE(t.record_count, last) << where << ": an acknowledged record is gone";
    ASSERT_LE(t.record_count, last + 1) << where;
    for (int i : acked) {
      go_to(t, i);
      ASSERT_EQ(field(t, "NAME"), name_of(i)) << where;
    }
    db_clear();
    ASSERT_TRUE(open_index_list(t, d / "K")) << where << db_error().detail.str();
    expect_index_matches(t, d, "K.NDX", where);
  }

  Dir base;
};

// The faults are injected over the production path: the wrapped service is the DOS layer's,
// so its sharing and read-only rules and its error codes reach the engine under test.
TEST_F(CrashTest, FaultServiceWrapsTheDosFileService) {
  FaultyFiles faults;
  std::string dbf = base.file("K.DBF");
  {
    platform::dos::File holder;
    ASSERT_EQ(holder.open(dbf, platform::dos::kReadOnly | platform::dos::kDenyAll), platform::dos::kOk);
    Table t;
    db_clear();
    EXPECT_FALSE(open_table(t, base / "K"));
    EXPECT_EQ(db_error().number, platform::dos::kSharingViolation);
  }
  ASSERT_EQ(platform::dos::set_attributes(dbf, platform::dos::kAttrReadOnly), platform::dos::kOk);
  std::unique_ptr<TableFile> f;
  EXPECT_EQ(file_service().open(base / "K.DBF", kReadWrite, f), kDosAccessDenied);
  EXPECT_EQ(file_service().remove(base / "K.DBF"), kDosAccessDenied);
  ASSERT_EQ(platform::dos::set_attributes(dbf, 0), platform::dos::kOk);
  EXPECT_EQ(file_service().open(base / "NICHTDA.DBF", kReadOnly, f), kDosFileNotFound);
  EXPECT_EQ(file_service().open(base / "FEHLT/K.DBF", kReadOnly, f), kDosPathNotFound);
  EXPECT_EQ(file_service().open(base / "K.DBF", kReadWrite, f), kDosOk);
}

TEST_F(CrashTest, AppendKilledAtEveryWrite) {
  // How many writes the appends make, in a run that is not stopped.
  int total;
  {
    Dir d;
    copy_dir(base, d);
    FaultyFiles faults;
    Table t;
    open_work(t, d / "K");
    ASSERT_TRUE(open_index_list(t, d / "K"));
    int before = faults.writes();
    for (int i = 31; i < 31 + kAppends; ++i) {
      put_field(t, 1, Text(name_of(i)));
      ASSERT_TRUE(append_record(t));
    }
    total = faults.writes() - before;
    ASSERT_GT(total, 3 * kAppends) << "some appends split index pages";
  }
  for (auto fault : {FaultyFiles::Fault::KillBefore, FaultyFiles::Fault::KillAfter, FaultyFiles::Fault::KillHalfway}) {
    for (int at = 1; at <= total + 1; ++at) {
      Dir d;
      copy_dir(base, d);
      std::vector<int> acked = in_child([&](const std::function<void(int)>& ack) { appends(d, fault, at, ack); });
      std::string where = std::string(fault == FaultyFiles::Fault::KillBefore  ? "before"
                                      : fault == FaultyFiles::Fault::KillAfter ? "after"
                                                                               : "halfway through") +
                          " write " + std::to_string(at);
      if (at <= total) {
        ASSERT_LT(acked.size(), static_cast<size_t>(kAppends)) << where;
      }
      check_after_appends(d, acked, where);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(CrashTest, AppendKilledAtRandomTimes) {
  std::mt19937 rng(11);
  for (bool wrapped : {true, false}) {
    for (int round = 0; round < 12; ++round) {
      Dir d;
      copy_dir(base, d);
      int delay = static_cast<int>(rng() % 4000);
      std::vector<int> acked = in_child(
          [&](const std::function<void(int)>& ack) { appends(d, FaultyFiles::Fault::None, 0, ack, wrapped); }, delay);
      check_after_appends(d, acked,
                          std::string(wrapped ? "written" : "mapped") + ", killed after " + std::to_string(delay) + " us");
      if (HasFatalFailure()) return;
    }
  }
}

// Changing bytes in place through a mapping leaves the same files as writing them: appends,
// changed keys and deletions over an index of many pages, and then index and data files cut
// short behind the engine's back, which the next changes extend again as writes would.
TEST(MappedFiles, LeaveTheSameBytesAsWrites) {
  Dir mapped, written;
  make_table(mapped, "M", "NAME;C;10;0\r\nNR;N;6;0\r\n");
  {
    Table t;
    open_work(t, mapped / "M");
    for (int i = 1; i <= 400; ++i) append(t, {name_of(i), std::to_string(i)});
    ASSERT_TRUE(create_index(t, mapped / "M", "NAME"));
    close_table(t);
  }
  copy_dir(mapped, written);
  auto work = [](const Dir& d, int from, int to) {
    Table t;
    open_work(t, d / "M");
    ASSERT_TRUE(open_index_list(t, d / "M"));
    for (int i = from; i <= to; ++i) {
      append(t, {name_of(i), std::to_string(i)});
      if (i % 5 == 0) {
        go_to(t, i / 2);
        put_field(t, 1, Text("X" + std::to_string(i)));
        ASSERT_TRUE(write_record(t, i / 2));
        if (i % 3 == 0) {
          ASSERT_TRUE(delete_record(t));
        }
      }
    }
    close_table(t);
  };
  auto same = [&](const std::string& where) {
    for (const char* f : {"M.DBF", "M.NDX"})
      EXPECT_EQ(read_bytes(mapped.file(f)), read_bytes(written.file(f))) << where << " " << f;
  };
  work(mapped, 401, 520);
  {
    FaultyFiles plain_writes;
    work(written, 401, 520);
  }
  same("after the changes");
  ASSERT_GT(dump_index(mapped.file("M.NDX")).pages, 16u) << "the index spans many host pages";
  // Cut behind the engine's back while it works on the files: the changes that follow fall on
  // pages the files no longer have.
  auto cut_work = [](const Dir& d) {
    Table t;
    open_work(t, d / "M");
    ASSERT_TRUE(open_index_list(t, d / "M"));
    go_to(t, 3);
    fs::resize_file(d.file("M.NDX"), 4096);
    fs::resize_file(d.file("M.DBF"), 0);
    for (int i = 521; i <= 530; ++i) append(t, {name_of(i), std::to_string(i)});
    close_table(t);
  };
  cut_work(mapped);
  {
    FaultyFiles plain_writes;
    cut_work(written);
  }
  same("after the files were cut");
}

TEST_F(CrashTest, PackKilledAtEveryWriteAndRename) {
  // The records a pack must keep: names and memo texts of those not deleted.
  auto live = [](Table& t) {
    std::vector<std::string> r;
    for (int32_t i = 1; i <= t.record_count; ++i) {
      std::vector<uint8_t> rec(t.record_length);
      read_record(t, i, rec.data());
      if (rec[0] == '*') continue;
      t.record = rec;
      r.push_back(trimmed(get_field(t, 1)) + "|" + memo_of(t, 3));
    }
    return r;
  };
  std::vector<std::string> want;
  int writes, renames;
  {
    Dir d;
    copy_dir(base, d);
    FaultyFiles faults;
    Table t;
    open_work(t, d / "K");
    want = live(t);
    ASSERT_TRUE(open_index_list(t, d / "K"));
    int w0 = faults.writes(), r0 = faults.renames();
    ASSERT_TRUE(pack_table(t));
    writes = faults.writes() - w0;
    renames = faults.renames() - r0;
    ASSERT_EQ(live(t), want);
  }
  ASSERT_EQ(renames, 3);
  std::vector<std::pair<FaultyFiles::Fault, int>> points;
  for (int at = 1; at <= writes; ++at) {
    points.emplace_back(FaultyFiles::Fault::KillBefore, at);
    points.emplace_back(FaultyFiles::Fault::KillAfter, at);
    points.emplace_back(FaultyFiles::Fault::KillHalfway, at);
  }
  for (int r = 1; r <= renames; ++r) {
    points.emplace_back(FaultyFiles::Fault::KillBefore, -r);
    points.emplace_back(FaultyFiles::Fault::KillAfter, -r);
  }
  for (auto [fault, at] : points) {
    Dir d;
    copy_dir(base, d);
    std::vector<int> acked = in_child([&, fault = fault, at = at](const std::function<void(int)>& ack) {
      FaultyFiles faults;
      Table t;
      if (!open_table(t, d / "K") || !start_work(t) || !open_index_list(t, d / "K")) _exit(4);
      faults.arm(fault, at > 0 ? faults.writes() + at : at);
      if (pack_table(t)) ack(1);
    });
    std::string where = (at > 0 ? "write " : "rename ") + std::to_string(at > 0 ? at : -at) +
                        (fault == FaultyFiles::Fault::KillHalfway ? " (halfway)"
                         : fault == FaultyFiles::Fault::KillAfter ? " (after)"
                                                                  : " (before)");
    EXPECT_TRUE(acked.empty()) << where;
    Table t;
    db_clear();
    ASSERT_TRUE(open_table(t, d / "K")) << where << db_error().detail.str();
    ASSERT_TRUE(start_work(t));
    EXPECT_TRUE(t.record_count == 30 || t.record_count == static_cast<int32_t>(want.size())) << where;
    EXPECT_EQ(live(t), want) << where << ": records or memo texts lost or mixed up";
    db_clear();
    ASSERT_TRUE(open_index_list(t, d / "K")) << where << db_error().detail.str();
    expect_index_matches(t, d, "K.NDX", where);
    for (const char* work : {"K.DB$", "K.DT$", "K.ND$", "K.PK$"}) EXPECT_FALSE(file_service().exists(d / work)) << where << " " << work;
    if (HasFatalFailure()) return;
  }
}

// Catching the faults of stores into mappings leaves every other bus error as it was: a
// process that is sent one still ends by it.
TEST(MappedFiles, OtherBusErrorsStillEndTheProcess) {
  Dir d;
  make_table(d, "M", "NAME;C;10;0\r\n");
  ASSERT_EQ(thread_count(), 1) << "a forked copy of a process with threads may hang";
  pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit no_core {};
    ::setrlimit(RLIMIT_CORE, &no_core);
    Table t;
    if (!open_table(t, d / "M") || !start_work(t)) _exit(4);
    put_field(t, 1, "A");
    if (!append_record(t)) _exit(5);
    ::raise(SIGBUS);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace
}  // namespace zintar::data::tables::test
