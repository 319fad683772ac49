// What the benchmarks that time whole processes share: a scratch directory per benchmark
// program, whole-file reads and writes, and starting a program with its standard input and
// output redirected and no display (so that the runtime runs headless beside its peers).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zintar::bench {

namespace fs = std::filesystem;

// A directory of this process under the temp directory, made on first use (the first
// caller's prefix names it) and removed when the process ends (by that process only).
inline fs::path scratch_dir(const std::string& prefix) {
  static const fs::path* dir = [&] {
    static const pid_t owner = ::getpid();
    auto* d = new fs::path(fs::temp_directory_path() / (prefix + std::to_string(owner)));
    fs::create_directories(*d);
    std::atexit([] {
      if (::getpid() != owner) return;
      std::error_code ec;
      fs::remove_all(scratch_dir(""), ec);
    });
    return d;
  }();
  return *dir;
}

inline void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs argv in `dir` (unchanged when empty) with standard input from `in` and standard
// output into `out`, without DISPLAY and WAYLAND_DISPLAY and with `env` set; the exit code,
// or -1 when it could not start.
inline int run_process(const std::vector<std::string>& argv, const fs::path& dir = {},
                       const fs::path& in = "/dev/null", const fs::path& out = "/dev/null",
                       const std::vector<std::pair<std::string, std::string>>& env = {}) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) _exit(127);
    if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout)) _exit(127);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    ::execv(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zintar::bench
