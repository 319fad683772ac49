// Helpers of the fuzz targets: a scratch directory of the process, files written into it,
// the runtime run as a process of its own, and the check that stops the run on a broken
// property (libFuzzer reports the input).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zintar::fuzz {

// A directory of this process, made once, for the files an input becomes.
const std::string& scratch_dir();
void write_file(const std::string& path, const uint8_t* data, size_t size);
inline void write_file(const std::string& path, const std::string& bytes) {
  write_file(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Maps drive Z: onto the host's root (and nothing else), so that host paths reach the DOS
// layer as they do in the tests.
void map_host_root();

// How a run of the runtime binary ended.
struct RuntimeRun {
  enum class End {
    exited,     // by itself: `status` is its wait status (an exit code or a signal)
    hung,       // killed: it went on past its own --timeout with the processor, or sat blocked
    starved,    // killed: past the budget without getting the processor (a machine too busy)
  };
  End end = End::exited;
  int status = 0;
  std::string seen;  // for hung and starved: what the child was doing when it was killed
};

// Runs the runtime binary of this build (not this process's code: a forked copy of a
// multi-threaded fuzzer may inherit locks that no thread will release) with `args` after
// its name, in `dir`, without a display, its per-user folders inside `dir`, standard input
// and output /dev/null and standard error into `err_path` (/dev/null when empty). The child
// and whatever it starts form a process group of their own, which is killed when the child
// ends or when it outlives `budget_seconds`. `run_timeout` is the --timeout the arguments
// give it: a child killed at the budget counts as hung only when it had the processor for
// longer than that, or was blocked (asleep, using no processor) past it.
RuntimeRun run_runtime_binary(const std::vector<std::string>& args, const std::string& dir,
                              const std::string& err_path, double run_timeout, double budget_seconds);

[[noreturn]] inline void broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}
#define ZINTAR_FUZZ_CHECK(cond) \
  do {                          \
    if (!(cond)) ::zintar::fuzz::broken(#cond); \
  } while (0)

}  // namespace zintar::fuzz
