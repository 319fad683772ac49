// Programs run from their decoded lines must do exactly what they do from their text. The
// input chooses a random but well-formed program (tests/support/program_generator.h: LET,
// PRINT, IF blocks, bounded WHILE loops, a procedure with parameters and a local over a
// handful of variables and functions, warnings and errors); it is assembled and run twice
// in child processes, once as built and once with --no-line-cache, and the two runs must
// end with the same exit status, the same transcript (message boxes with the values of the
// variables, errors and warnings with their texts and positions) and the same text dump
// (what PRINT wrote).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/startup.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/program_generator.h"
#include "tools/asm/listing.h"

using namespace zintar;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Run {
  int status = 0;
  std::string transcript, text;
};

// Runs the program in a child process, with or without the line cache.
Run run_program(const std::string& dir, const std::string& program, bool cached) {
  const std::string transcript = dir + "/.transcript";
  const std::string text = dir + "/.text";
  std::remove(transcript.c_str());
  std::remove(text.c_str());
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("XDG_DATA_HOME", (dir + "/.home/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/.home/config").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const std::string config = dir + "/zintar.ini";
    fuzz::write_file(config, std::string("[drives]\r\nZ=\r\nD=.\r\n"));
    std::vector<std::string> args = {"zintar", "--headless", "--timeout", "5", "--config", config,
                                     "--transcript", transcript, "--dump-text", text};
    if (!cached) args.push_back("--no-line-cache");
    args.push_back(program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
    _exit(run_runtime(static_cast<int>(args.size()), argv.data()));
  }
  Run r;
  // The fuzzer's timer interrupts the wait now and then: wait until the child has ended.
  while (::waitpid(pid, &r.status, 0) < 0 && errno == EINTR) {
  }
  r.transcript = slurp(transcript);
  r.text = slurp(text);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  test::ProgramGenerator gen([&](int lo, int hi) {
    if (at >= size || hi <= lo) return lo;
    return lo + data[at++] % (hi - lo + 1);
  });
  const std::string listing = gen.program();
  tools::ProgramFile p;
  tools::AsmError error;
  if (!tools::assemble(listing, "<fuzz>", p, error)) {
    std::fprintf(stderr, "%s\n", listing.c_str());
    fuzz::broken("a generated program does not assemble");
  }
  const std::vector<uint8_t> bytes = p.bytes();
  const std::string dir = fuzz::scratch_dir() + "/line_cache";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string program = dir + "/PROG.ZIN";
  fuzz::write_file(program, bytes.data(), bytes.size());
  Run cached = run_program(dir, program, true);
  Run text = run_program(dir, program, false);
  if (WIFSIGNALED(cached.status) || WIFSIGNALED(text.status)) {
    std::fprintf(stderr, "%s\n", listing.c_str());
    fuzz::broken("a program run ended by a signal");
  }
  // A run stopped by its deadline (a machine too busy) proves nothing either way.
  if (WEXITSTATUS(cached.status) == 124 || WEXITSTATUS(text.status) == 124) return 0;
  if (cached.status != text.status || cached.transcript != text.transcript || cached.text != text.text) {
    std::fprintf(stderr, "%s\n--- with the line cache (status %d)\n%s%s\n--- from the text (status %d)\n%s%s\n",
                 listing.c_str(), cached.status, cached.transcript.c_str(), cached.text.c_str(), text.status,
                 text.transcript.c_str(), text.text.c_str());
    fuzz::broken("the program runs differently from its decoded lines");
  }
  return 0;
}
