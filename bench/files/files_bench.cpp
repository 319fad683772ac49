// The file layer's hot paths: resolving DOS names (exact and other-case spellings), text
// output through a channel as PRINT #n uses it, and reading text lines back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/services.h"
#include "core/state.h"
#include "data/files/channels.h"
#include "data/files/files_state.h"
#include "platform/dos/drives.h"
#include "platform/dos/resolve.h"

namespace fs = std::filesystem;
using namespace zintar;

namespace {

// A tree DATEN/KUNDEN/2024 with 200 files in the last directory, mapped as D:.
struct Tree {
  fs::path root = fs::temp_directory_path() / ("zintar-files-bench-" + std::to_string(::getpid()));
  Tree() {
    fs::create_directories(root / "Daten" / "Kunden" / "2024");
    for (int i = 0; i < 200; ++i) std::ofstream(root / "Daten" / "Kunden" / "2024" / ("Brief" + std::to_string(i) + ".txt"));
    platform::dos::DriveSetup s;
    s.defaults = false;
    s.drives = {{'D', root.string()}};
    s.start_dir = root.string();
    platform::dos::configure_drives(s);
    data::files::reset_files();
  }
  ~Tree() { fs::remove_all(root); }
};

Tree& tree() {
  static Tree t;
  return t;
}

void BM_ResolveExactCase(benchmark::State& state) {
  tree();
  for (auto _ : state) benchmark::DoNotOptimize(platform::dos::resolve("D:\\Daten\\Kunden\\2024\\Brief150.txt"));
}
BENCHMARK(BM_ResolveExactCase);

void BM_ResolveOtherCase(benchmark::State& state) {
  tree();
  for (auto _ : state) benchmark::DoNotOptimize(platform::dos::resolve("D:\\DATEN\\KUNDEN\\2024\\BRIEF150.TXT"));
}
BENCHMARK(BM_ResolveOtherCase);

// 40-character lines through channel 1's text handle, as PRINT #1 writes them.
void BM_ChannelWriteLines(benchmark::State& state) {
  tree();
  data::files::Channel& c = data::files::state().channels[1];
  c.text.bind(Text("D:\\AUSGABE.TXT"));
  c.text.open_output();
  const std::string line(40, 'x');
  for (auto _ : state) {
    data::files::channel_write(1, line);
    data::files::channel_write_line_end(1);
  }
  c.text.close();
  state.SetBytesProcessed(state.iterations() * 42);
}
BENCHMARK(BM_ChannelWriteLines);

void BM_ChannelReadLines(benchmark::State& state) {
  tree();
  {
    std::ofstream out(tree().root / "EINGABE.TXT", std::ios::binary);
    for (int i = 0; i < 100000; ++i) out << std::string(40, 'y') << "\r\n";
  }
  data::files::Channel& c = data::files::state().channels[2];
  c.text.bind(Text("D:\\EINGABE.TXT"));
  c.text.open_input();
  Text l;
  for (auto _ : state) {
    if (!data::files::channel_read_line(2, l) || l.empty()) {
      state.PauseTiming();
      c.text.open_input();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(l);
  }
  c.text.close();
  state.SetBytesProcessed(state.iterations() * 42);
}
BENCHMARK(BM_ChannelReadLines);

}  // namespace

BENCHMARK_MAIN();
