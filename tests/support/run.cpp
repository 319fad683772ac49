#include "tests/support/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/host/transcript.h"
#include "tests/support/headless_env.h"

namespace zintar::test {
namespace fs = std::filesystem;

std::vector<std::string> RunResult::of_type(const std::string& type) const {
  std::vector<std::string> r;
  std::string key = "{\"type\":\"" + type + "\"";
  for (const auto& l : transcript)
    if (l.rfind(key, 0) == 0) r.push_back(l);
  return r;
}

std::string RunResult::transcript_text() const {
  std::string s;
  for (const auto& l : transcript) s += l + "\n";
  return s;
}

namespace {

// The directory of this test process that every make_temp_dir directory lives in, and the
// process that made it. It is removed when that process ends, unless a test failed (then it
// is kept for a look, and its path printed) or ZINTAR_KEEP_TEST_DIRS asks to keep it. Never
// destroyed, so that the exit handler can still read it.
struct TempRoot {
  fs::path path;
  pid_t owner = 0;
};
TempRoot* g_root = nullptr;

bool keep_requested() {
  const char* keep = std::getenv("ZINTAR_KEEP_TEST_DIRS");
  return keep && *keep && std::string(keep) != "0";
}

void remove_root_at_exit() {
  // A forked child that leaves through exit() (instead of _exit) runs this handler too: only
  // the process that made the root removes it, and children share the parent's root.
  if (!g_root || ::getpid() != g_root->owner) return;
  if (!::testing::UnitTest::GetInstance()->Passed() || keep_requested()) {
    std::fprintf(stderr, "test directories kept in %s\n", g_root->path.c_str());
    return;
  }
  std::error_code ec;
  fs::remove_all(g_root->path, ec);
  if (!ec) return;
  // Tests make read-only directories and files: make everything writable, then try again.
  for (auto it = fs::recursive_directory_iterator(g_root->path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    if (!it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  ec.clear();
  fs::remove_all(g_root->path, ec);
  if (ec) std::fprintf(stderr, "test directories in %s not removed: %s\n", g_root->path.c_str(), ec.message().c_str());
}

const fs::path& temp_root() {
  static TempRoot* root = [] {
    const char* base = std::getenv("TEST_TMPDIR");
    auto* r = new TempRoot;
    r->path = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
              ("zintar-tests-" + std::to_string(::getpid()));
    r->owner = ::getpid();
    // The test results must outlive the handler: the instance made before the handler is
    // registered is destroyed after it has run.
    (void)::testing::UnitTest::GetInstance();
    g_root = r;
    std::atexit(remove_root_at_exit);
    return r;
  }();
  return root->path;
}

}  // namespace

std::string make_temp_dir(const std::string& hint) {
  static std::atomic<int> counter{0};
  fs::path dir = temp_root() / (hint + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

tools::ProgramFile assemble_or_fail(const std::string& listing) {
  tools::ProgramFile p;
  tools::AsmError err;
  bool ok = tools::assemble(listing, "<test>", p, err);
  EXPECT_TRUE(ok) << err.text();
  return p;
}

RunResult run_command(const std::vector<std::string>& argv, const std::string& work_dir, double kill_after) {
  RunResult r;
  std::string dir = work_dir.empty() ? make_temp_dir("cmd") : work_dir;
  r.work_dir = dir;
  std::string out_path = dir + "/.stdout", err_path = dir + "/.stderr";
  if (argv.empty()) {
    r.exit_code = 127;
    return r;
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env_s = zintar::test::headless_environment(dir);
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Started with posix_spawn: a forked copy of a test process with threads of its own (a
  // test's peer thread) must run nothing but the exec, or it may wait forever for a lock
  // another thread held at the fork.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawn_error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) {
    // As the shell says of a command it cannot start.
    r.exit_code = 127;
    r.err = argv[0] + ": " + std::strerror(spawn_error) + "\n";
    return r;
  }
  int status = 0;
  if (kill_after > 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kill_after);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  } else {
    ::waitpid(pid, &status, 0);
  }
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_file(out_path);
  r.err = read_file(err_path);
  return r;
}

RunResult run_file(const std::string& program_path, const RunOptions& opt) {
  std::string dir = opt.work_dir.empty() ? make_temp_dir("run") : opt.work_dir;
  std::vector<std::string> argv = {ZINTAR_EXE, "--headless", "--transcript", dir + "/.transcript"};
  char t[32];
  std::snprintf(t, sizeof t, "%g", opt.timeout);
  if (opt.timeout > 0) {
    argv.push_back("--timeout");
    argv.push_back(t);
  }
  if (!opt.events.empty()) {
    write_file(dir + "/.events", opt.events);
    argv.push_back("--events");
    argv.push_back(dir + "/.events");
  }
  for (const auto& a : opt.runtime_args) argv.push_back(a);
  if (!program_path.empty()) argv.push_back(program_path);
  for (const auto& a : opt.program_args) argv.push_back(a);
  RunResult r = run_command(argv, dir, opt.kill_after);
  std::istringstream in(read_file(dir + "/.transcript"));
  for (std::string line; std::getline(in, line);) r.transcript.push_back(line);
  return r;
}

RunResult run_listing(const std::string& listing, const RunOptions& opt) {
  RunOptions o = opt;
  if (o.work_dir.empty()) o.work_dir = make_temp_dir("prog");
  tools::ProgramFile p = assemble_or_fail(listing);
  std::vector<uint8_t> bytes = p.bytes();
  std::string path = o.work_dir + "/" + o.program_name;
  write_file(path, std::string(bytes.begin(), bytes.end()));
  return run_file(path, o);
}

std::string error_box(const std::string& caption, int line, int answer) {
  char body[32];
  std::snprintf(body, sizeof body, "Zeile %6d !", line);
  return "{\"type\":\"msgbox\",\"caption\":" + platform::json_quote(caption) + ",\"text\":" +
         platform::json_quote(body) + ",\"style\":16,\"answer\":" + std::to_string(answer) + "}";
}

}  // namespace zintar::test
