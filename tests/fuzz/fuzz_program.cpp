// Whole programs run headless: an input is a program file, or a listing that assembles to
// one; the runtime binary runs it in a process of its own with a time budget of half a
// second and no events, and it must end as a program ends (any exit code) rather than by a
// crash, a sanitizer report or a hang. The child's coverage does not reach the fuzzer, so
// this target mutates its seeds blindly: its seeds (the programs of the end-to-end cases)
// carry it.
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/loader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/asm/listing.h"

using namespace zintar;

namespace {

// The run's own deadline, and how long the harness waits for it before it is killed.
constexpr double kRunTimeout = 0.5;
constexpr double kRunBudget = 3;

void show_file(const std::string& path) {
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) std::fwrite(buf, 1, n, stderr);
    std::fclose(f);
  }
}

}  // namespace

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
  // The program reaches only its own directory (D:) and a C: folder inside it: the host
  // root's drive Z: is unmapped, so no mutated file name reaches the host's files.
  const std::string config = dir + "/zintar.ini";
  fuzz::write_file(config, std::string("[drives]\r\nZ=\r\nD=.\r\n"));
  char timeout[16];
  std::snprintf(timeout, sizeof timeout, "%g", kRunTimeout);
  // What the run says goes to a file of its own; it is shown only when the run crashed or hung.
  const std::string err = dir + "/.stderr";
  fuzz::RuntimeRun r = fuzz::run_runtime_binary({"--headless", "--timeout", timeout, "--config", config, program},
                                                dir, err, kRunTimeout, kRunBudget);
  using End = fuzz::RuntimeRun::End;
  if (r.end == End::starved) {
    std::fprintf(stderr, "program: run killed, the machine too busy for it (%s)\n", r.seen.c_str());
    return 0;
  }
  if (r.end == End::hung) {
    show_file(err);
    std::fprintf(stderr, "the program run %s\n", r.seen.c_str());
    fuzz::broken("the program run hung");
  }
  // A sanitizer report aborts the child (abort_on_error), so it shows as a signal. Internal
  // faults (200-215) are ends a program can reach and count as ends.
  if (WIFSIGNALED(r.status)) {
    show_file(err);
    fuzz::broken("the program run ended by a signal");
  }
  return 0;
}
