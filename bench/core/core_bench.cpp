// The interpreter core's hot path: ReadParameter on the common argument forms, and whole
// program lines through the main loop (the real runtime, headless).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/process.h"
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "core/tokens.h"
#include "tools/asm/listing.h"

namespace {

using namespace zintar;

void setup_core() {
  core::reset_interpreter();
  install_functions();
  Text decl("A%,B&,C!,D$,E%,F%,G%,H%,I%,J%");
  Text record;
  record.push_back(cmd::DECLARE);
  record.append(decl);
  core::run_line(core::append_line(record));
  core::run_line(core::append_line(Text()));  // an empty line: no command token current
}

void read_arg(benchmark::State& state, const char* text, uint8_t sep) {
  setup_core();
  Text t(text);
  for (auto _ : state) {
    core::args() = core::ArgText(t);
    core::read_param(sep, 0);
    benchmark::DoNotOptimize(core::registers().l);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadLiteral(benchmark::State& s) { read_arg(s, "12345", ' '); }
void BM_ReadIntegerVariable(benchmark::State& s) { read_arg(s, "J%", ' '); }
void BM_ReadStringLiteral(benchmark::State& s) { read_arg(s, "\"Hallo Welt\"", ' '); }
void BM_ReadListItem(benchmark::State& s) { read_arg(s, "A%,B&,C!", 'p'); }
BENCHMARK(BM_ReadLiteral);
BENCHMARK(BM_ReadIntegerVariable);
BENCHMARK(BM_ReadStringLiteral);
BENCHMARK(BM_ReadListItem);

// Lines per second through the whole runtime: a WHILE loop of three lines per iteration.
void BM_MainLoopLines(benchmark::State& state) {
  // 30000 fits in an integer; an outer loop repeats the inner one.
  std::string listing = "DECLARE I%,N%\nLET N%=10\nWHILE N%\nLET I%=30000\nWHILE I%\nDEC I%\nWEND\nDEC N%\nWEND\n";
  tools::ProgramFile p;
  tools::AsmError e;
  tools::assemble(listing, "bench", p, e);
  auto bytes = p.bytes();
  std::string path = (zintar::bench::scratch_dir("zintar-bench-core-") / "LOOP.ZIN").string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::string cmd = std::string(ZINTAR_EXE) + " --headless " + path + " 2>/dev/null";
  for (auto _ : state) {
    int rc = std::system(cmd.c_str());
    benchmark::DoNotOptimize(rc);
  }
  // 10 outer iterations x 30000 inner iterations x 3 lines, plus the outer lines.
  double lines = 10.0 * (30000.0 * 3 + 4);
  state.counters["lines_per_s"] = benchmark::Counter(lines * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainLoopLines)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
