#include "tests/support/run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/host/transcript.h"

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

std::string make_temp_dir(const std::string& hint) {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("TEST_TMPDIR");
  fs::path root = base ? fs::path(base) : fs::temp_directory_path() / ("zintar-tests-" + std::to_string(::getpid()));
  fs::path dir = root / (hint + "-" + std::to_string(counter++));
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
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* o = std::freopen(out_path.c_str(), "wb", stdout);
    std::FILE* e = std::freopen(err_path.c_str(), "wb", stderr);
    (void)o;
    (void)e;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // No display for tests: every run is headless.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The runtime's per-user folders (its C: drive, its configuration) live in the run's
    // directory, so no test reads or changes the real ones.
    ::setenv("XDG_DATA_HOME", (dir + "/.home/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/.home/config").c_str(), 1);
    ::execv(args[0], args.data());
    _exit(127);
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
