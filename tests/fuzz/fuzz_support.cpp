#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/dos/drives.h"
#include "tests/support/headless_env.h"

namespace zintar::fuzz {

const std::string& scratch_dir() {
  // Kept for the whole process (never destroyed), so that the exit handler that removes the
  // directory can still name it.
  static const pid_t owner = ::getpid();
  static const std::string* dir = [] {
    auto* d = new std::string(
        (std::filesystem::temp_directory_path() / ("zintar-fuzz-" + std::to_string(owner))).string());
    std::filesystem::create_directories(*d);
    // Removed when the fuzzer ends normally, by this process only. A finding, a timeout or
    // the memory limit end libFuzzer without exit handlers: scripts/fuzz.sh gives each
    // fuzzer a temporary directory of its own and removes that.
    std::atexit([] {
      if (::getpid() != owner) return;
      std::error_code ec;
      std::filesystem::remove_all(scratch_dir(), ec);
    });
    return d;
  }();
  return *dir;
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

namespace {

// State and processor time (user and system, in seconds) of a live or not yet reaped process.
struct ProcSample {
  char state = '?';
  double cpu_seconds = 0;
};

ProcSample sample(pid_t pid) {
  ProcSample s;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  // The name in parentheses may hold blanks: the fields that follow come after the last ')'.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return s;
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  std::vector<std::string> fields;
  while (rest >> field && fields.size() < 13) fields.push_back(field);
  if (fields.size() < 13) return s;
  s.state = fields[0][0];
  const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
  s.cpu_seconds = (std::strtod(fields[11].c_str(), nullptr) + std::strtod(fields[12].c_str(), nullptr)) / tick;
  return s;
}

// True once the child has ended (it stays a zombie, so that its group id cannot be reused
// before the group is killed).
bool has_ended(pid_t pid) {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
  return info.si_pid == pid;
}

int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

#ifndef ZINTAR_FUZZ_RUNTIME
#error "ZINTAR_FUZZ_RUNTIME names the runtime binary the fuzz targets run"
#endif

}  // namespace

RuntimeRun run_runtime_binary(const std::vector<std::string>& args, const std::string& dir,
                              const std::string& err_path, double run_timeout, double budget_seconds) {
  std::vector<std::string> argv_s = {ZINTAR_FUZZ_RUNTIME};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_s = zintar::test::headless_environment(dir);
  std::vector<char*> envp;
  for (std::string& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string err = err_path.empty() ? std::string("/dev/null") : err_path;
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A group of its own, no signal blocked, and the signals the fuzzer catches back at their
  // defaults (an exec keeps a blocked mask and ignored signals).
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(rc));
    broken("the runtime binary could not be started");
  }

  RuntimeRun r;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(budget_seconds);
  while (!has_ended(pid)) {
    if (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // Past the budget. Spinning past its own deadline, or asleep and using no processor
    // for a while, is the interpreter's fault; not getting the processor is the machine's.
    ProcSample first = sample(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ProcSample second = sample(pid);
    if (has_ended(pid)) break;
    const bool spinning = second.cpu_seconds >= run_timeout + 0.5;
    const bool blocked = first.state == 'S' && second.state == 'S' && second.cpu_seconds == first.cpu_seconds;
    char seen[160];
    std::snprintf(seen, sizeof seen, "still running after %.1f s (--timeout %g): state %c, %.2f s of processor time",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), run_timeout,
                  second.state, second.cpu_seconds);
    r.seen = seen;
    r.end = spinning || blocked ? RuntimeRun::End::hung : RuntimeRun::End::starved;
    break;
  }
  // The group goes whether the child ended or not: a program it started must not outlive it.
  ::kill(-pid, SIGKILL);
  r.status = reap(pid);
  return r;
}

void map_host_root() {
  static const bool done = [] {
    platform::dos::DriveSetup setup;
    setup.defaults = false;
    setup.drives = {{'Z', "/"}};
    platform::dos::configure_drives(setup);
    return true;
  }();
  (void)done;
}

}  // namespace zintar::fuzz
