// Evaluating function calls in-process: one argument text read through ReadParameter per
// iteration, as a command reads its argument. items_per_second counts function calls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/api.h"
#include "core/args.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "tools/asm/listing.h"

namespace {

using namespace zintar;

// Runs each line of `listing` through the interpreter's line step.
void run_in_process(const std::string& listing) {
  tools::ProgramFile p;
  tools::AsmError err;
  if (!tools::assemble(listing, "<bench>", p, err)) return;
  for (const auto& l : p.lines) core::run_line(core::append_line(Text(l)));
}

// A fresh core with the functions installed, a few variables, and the program's lines.
void setup(const std::string& program) {
  core::reset_interpreter();
  install_functions();
  core::run_start_hooks();
  run_in_process("DECLARE I&,F!,S$\nLET I&=12345\nLET F!=2.75\nLET S$=\"  Hallo Welt  \"\n");
  core::set_program_lines({});
  if (program.empty()) return;
  tools::ProgramFile p;
  tools::AsmError err;
  if (!tools::assemble(program, "<bench>", p, err)) return;
  std::vector<Text> lines;
  for (const auto& l : p.lines) lines.push_back(Text(l));
  core::set_program_lines(lines);
}

// The argument text of an expression in listing syntax.
Text encode(const std::string& program, const std::string& expr) {
  tools::ProgramFile p;
  tools::AsmError err;
  tools::assemble(program + "@CHR$(" + expr + ")\n", "<bench>", p, err);
  const std::string& l = p.lines.back();
  return Text(std::string_view(l).substr(3, l.size() - 4));
}

void run(benchmark::State& state, const std::string& program, const std::string& expr, int calls) {
  setup(program);
  Text arg = encode(program, expr);
  for (auto _ : state) {
    core::args() = core::ArgText(arg);
    core::read_param(' ', core::kAny);
    benchmark::DoNotOptimize(core::result_float());
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

void BM_NestedArithmetic(benchmark::State& state) {
  run(state, "", "@ADD(@MUL(I&,3),@DIV(F!,@SUB(I&,7)))", 4);
}
BENCHMARK(BM_NestedArithmetic);

void BM_ComparisonAndMath(benchmark::State& state) {
  run(state, "", "@LT(@SQRT(@ABS(F!)),@ROUND(@DIV(I&,3),2))", 5);
}
BENCHMARK(BM_ComparisonAndMath);

void BM_NestedStrings(benchmark::State& state) {
  run(state, "", "@CONCAT$(@MID$(S$,3,5),@UPPER$(@TRIM$(S$)))", 4);
}
BENCHMARK(BM_NestedStrings);

void BM_StringSearch(benchmark::State& state) {
  run(state, "", "@ELEMENT$(@REPLACE$(\"a;b;c;d\",\";\",\",\"),3,\",\")", 2);
}
BENCHMARK(BM_StringSearch);

void BM_UserFunction(benchmark::State& state) {
  run(state, "DEFFN sum 2)@ADD(@PAR&(1),@PAR&(2))\n", "@sum(I&,@MUL(I&,2))", 4);
}
BENCHMARK(BM_UserFunction);

}  // namespace

BENCHMARK_MAIN();
