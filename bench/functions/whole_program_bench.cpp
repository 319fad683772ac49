// Whole programs: a loop of 1,000,000 iterations doing integer and float arithmetic, run
// by the real runtime headless, and the same loop run by yabasic and bwbasic on the same
// machine in the same run. Each iteration of the ZINTAR loop makes eight function calls.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/process.h"
#include "tools/asm/listing.h"

namespace {

namespace fs = std::filesystem;
namespace tools = zintar::tools;

constexpr int kIterations = 1000000;

// A = (A + I * 3) mod 1000 and F = F + I / 7, for I from 0 while below 1,000,000.
const char* kZintarLoop =
    "DECLARE I&,A&,F!,S$\n"
    "LET I&=0\n"
    "LET A&=0\n"
    "LET F!=0.0\n"
    "WHILE @LT(I&,1000000)\n"
    "  LET A&=@MOD(@ADD(A&,@MUL(I&,3)),1000)\n"
    "  LET F!=@ADD(F!,@DIV(I&,7))\n"
    "  LET I&=@ADD(I&,1)\n"
    "WEND\n"
    "LET S$=A&,F!\n"
    "MSGBOX S$,\"Ergebnis\",0\n";

const char* kYabasicLoop =
    "i=0:a=0:f=0\n"
    "while(i<1000000)\n"
    "  a=mod(a+i*3,1000)\n"
    "  f=f+i/7\n"
    "  i=i+1\n"
    "wend\n"
    "print a,\" \",f\n";

const char* kBwbasicLoop =
    "10 I=0:A=0:F=0\n"
    "20 WHILE I<1000000\n"
    "30 A=(A+I*3) MOD 1000\n"
    "40 F=F+I/7\n"
    "50 I=I+1\n"
    "60 WEND\n"
    "70 PRINT A;F\n"
    "80 SYSTEM\n";

fs::path work_dir() { return zintar::bench::scratch_dir("zintar-bench-"); }
using zintar::bench::read_file;
using zintar::bench::write_file;

// Runs argv with standard input from /dev/null and standard output into `out`; returns the
// exit code, or -1 when it could not start.
int run(const std::vector<std::string>& argv, const fs::path& out) {
  return zintar::bench::run_process(argv, {}, "/dev/null", out);
}

// Times one program per benchmark iteration and checks its result text once.
void time_program(benchmark::State& state, const std::vector<std::string>& argv, const fs::path& result_file,
                  const std::string& expected) {
  if (::access(argv[0].c_str(), X_OK) != 0) {
    state.SkipWithError((argv[0] + " is not installed").c_str());
    return;
  }
  fs::path out = work_dir() / "stdout.txt";
  for (auto _ : state) {
    if (run(argv, out) != 0) {
      state.SkipWithError((argv[0] + " failed").c_str());
      return;
    }
  }
  std::string text = read_file(result_file.empty() ? out : result_file);
  if (text.find(expected) == std::string::npos) state.SkipWithError(("unexpected result: " + text).c_str());
  state.counters["loop_iterations_per_s"] =
      benchmark::Counter(static_cast<double>(kIterations) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_Zintar(benchmark::State& state) {
  tools::ProgramFile p;
  tools::AsmError err;
  if (!tools::assemble(kZintarLoop, "loop.zas", p, err)) {
    state.SkipWithError(err.text().c_str());
    return;
  }
  std::vector<uint8_t> bytes = p.bytes();
  fs::path prog = work_dir() / "LOOP.ZIN";
  fs::path transcript = work_dir() / "transcript.json";
  write_file(prog, std::string(bytes.begin(), bytes.end()));
  time_program(state, {ZINTAR_EXE, "--headless", "--transcript", transcript.string(), prog.string()}, transcript,
               "\"text\":\"0 71428500000.000000\"");
}
BENCHMARK(BM_Zintar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Yabasic(benchmark::State& state) {
  fs::path prog = work_dir() / "loop.yab";
  write_file(prog, kYabasicLoop);
  time_program(state, {"/usr/bin/yabasic", prog.string()}, {}, "7.14285e+10");
}
BENCHMARK(BM_Yabasic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Bwbasic(benchmark::State& state) {
  fs::path prog = work_dir() / "loop.bas";
  write_file(prog, kBwbasicLoop);
  time_program(state, {"/usr/bin/bwbasic", prog.string()}, {}, "71428500000");
}
BENCHMARK(BM_Bwbasic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(work_dir(), ec);
  return 0;
}
