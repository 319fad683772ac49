// Whole programs run headless: an input is a program file, or a listing that assembles to
// one; it runs in a child process with a time budget of half a second and no events, and
// must end as a program ends (any exit code) rather than by a crash or a sanitizer report.
// The child's coverage does not reach the fuzzer, so this target mutates its seeds blindly:
// its seeds (the programs of the end-to-end cases) carry it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/loader.h"
#include "core/startup.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/asm/listing.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (size < static_cast<size_t>(core::kHeaderSize) || !core::program_header(data)) {
    tools::ProgramFile p;
    tools::AsmError error;
    if (!tools::assemble(std::string_view(reinterpret_cast<const char*>(data), size), "<fuzz>", p, error)) return 0;
    bytes = p.bytes();
  }
  const std::string dir = fuzz::scratch_dir() + "/run";
  std::string program = dir + "/PROG.ZIN";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  fuzz::write_file(program, bytes.data(), bytes.size());
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("XDG_DATA_HOME", (dir + "/.home/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/.home/config").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The program reaches only its own directory (D:) and a C: folder inside it: the host
    // root's drive Z: is unmapped, so no mutated file name reaches the host's files.
    const std::string config = dir + "/zintar.ini";
    fuzz::write_file(config, std::string("[drives]\r\nZ=\r\nD=.\r\n"));
    std::vector<std::string> args = {"zintar", "--headless", "--timeout", "0.5", "--config", config, program};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // What the run says goes to a file of its own; it is shown only when the run crashed.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen((dir + "/.stderr").c_str(), "w", stderr)) _exit(127);
    _exit(run_runtime(static_cast<int>(args.size()), argv.data()));
  }
  int status = 0;
  // The fuzzer's timer interrupts the wait now and then: wait until the child has ended.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    if (std::FILE* f = std::fopen((dir + "/.stderr").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) std::fwrite(buf, 1, n, stderr);
      std::fclose(f);
    }
  }
  // A sanitizer report aborts the child (abort_on_error), so it shows as a signal. Internal
  // faults (200-215) are ends a program can reach and count as ends.
  if (WIFSIGNALED(status)) fuzz::broken("the program run ended by a signal");
  return 0;
}
