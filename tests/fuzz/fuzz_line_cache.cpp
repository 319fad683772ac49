// Programs run from their decoded lines must do exactly what they do from their text. The
// input chooses a random but well-formed program (tests/support/program_generator.h: LET,
// PRINT, IF blocks, bounded WHILE loops, a procedure with parameters and a local over a
// handful of variables and functions, warnings and errors); it is assembled and run twice
// by the runtime binary, once as built and once with --no-line-cache, and the two runs must
// end with the same exit status, the same transcript (message boxes with the values of the
// variables, errors and warnings with their texts and positions) and the same text dump
// (what PRINT wrote).
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/program_generator.h"
#include "tools/asm/listing.h"

using namespace zintar;

namespace {

// Each run's own deadline, and how long the harness waits for it before the run is killed:
// both runs together stay well inside the 10 s libFuzzer allows an input.
constexpr double kRunTimeout = 2;
constexpr double kRunBudget = 3.5;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Run {
  fuzz::RuntimeRun run;
  std::string transcript, text;
};

// Runs the program with the runtime binary, with or without the line cache.
Run run_program(const std::string& dir, const std::string& program, bool cached) {
  const std::string transcript = dir + "/.transcript";
  const std::string text = dir + "/.text";
  std::remove(transcript.c_str());
  std::remove(text.c_str());
  const std::string config = dir + "/zintar.ini";
  fuzz::write_file(config, std::string("[drives]\r\nZ=\r\nD=.\r\n"));
  char timeout[16];
  std::snprintf(timeout, sizeof timeout, "%g", kRunTimeout);
  std::vector<std::string> args = {"--headless", "--timeout", timeout, "--config", config,
                                   "--transcript", transcript, "--dump-text", text};
  if (!cached) args.push_back("--no-line-cache");
  args.push_back(program);
  Run r;
  r.run = fuzz::run_runtime_binary(args, dir, "", kRunTimeout, kRunBudget);
  r.transcript = slurp(transcript);
  r.text = slurp(text);
  return r;
}

// False when the run proves nothing either way (the machine was too busy for it); a hang
// of the interpreter breaks the property.
bool usable(const Run& r, const std::string& listing, const char* how) {
  using End = fuzz::RuntimeRun::End;
  if (r.run.end == End::hung) {
    std::fprintf(stderr, "%s\n--- %s: %s\n", listing.c_str(), how, r.run.seen.c_str());
    fuzz::broken("a program run hung");
  }
  if (r.run.end == End::starved) {
    std::fprintf(stderr, "line_cache: run %s killed, the machine too busy for it (%s)\n", how, r.run.seen.c_str());
    return false;
  }
  if (WIFSIGNALED(r.run.status)) {
    std::fprintf(stderr, "%s\n--- %s: signal %d\n", listing.c_str(), how, WTERMSIG(r.run.status));
    fuzz::broken("a program run ended by a signal");
  }
  // A run stopped by its deadline proves nothing either way.
  return WEXITSTATUS(r.run.status) != 124;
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
  if (!usable(cached, listing, "with the line cache")) return 0;
  Run text = run_program(dir, program, false);
  if (!usable(text, listing, "from the text")) return 0;
  if (cached.run.status != text.run.status || cached.transcript != text.transcript || cached.text != text.text) {
    std::fprintf(stderr, "%s\n--- with the line cache (status %d)\n%s%s\n--- from the text (status %d)\n%s%s\n",
                 listing.c_str(), cached.run.status, cached.transcript.c_str(), cached.text.c_str(), text.run.status,
                 text.transcript.c_str(), text.text.c_str());
    fuzz::broken("the program runs differently from its decoded lines");
  }
  return 0;
}
