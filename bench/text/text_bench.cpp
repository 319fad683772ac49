// PRINT on the text grid, in-process and headless: lines per second on a grid that scrolls
// at every line end, over the recording device and over the window unit (the window and its
// backing image drawn and scrolled), with scrolls in batches as built and with every scroll
// drawn at once (--no-scroll-batching); next to them the floor of drawing each scroll at
// once, a plain memmove of a 640 x 480 surface up by one cell row per line. And the cost of
// one PRINT of a short text next to one empty program line, both run by the main loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "platform/host/session.h"
#include "platform/user/user.h"
#include "tools/asm/listing.h"
#include "ui/text/grid.h"
#include "ui/text/recording_device.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_state.h"
#include "ui/text/text_output.h"
#include "ui/units.h"
#include "ui/window/main_window.h"

namespace {

using namespace zintar;

constexpr int kLines = 2000;

// The runtime's window unit on a headless 640 x 480 screen, with a frameless window over
// the whole screen, or the recording device.
void setup(bool window_system) {
  core::reset_interpreter();
  install_functions();
  platform::Options& o = platform::session().options;
  o.headless = true;
  o.screen_width = 640;
  o.screen_height = 480;
  ui::window::install_window_system();
  core::run_start_hooks();
  ui::text::register_print_command();
  ui::text::reset_text_state();
  if (window_system) {
    ui::text::bind_to_main_window();
    ui::window::set_style_setting(80);
    ui::window::ensure_window();
  } else {
    ui::text::set_device(std::make_unique<ui::text::RecordingDevice>(640, 480));
  }
}

void teardown() {
  ui::window::destroy_main_window();
  ui::text::set_device(nullptr);
  platform::user::shutdown();
}

// A program of kLines copies of one line.
void load_lines(const std::string& line) {
  tools::ProgramFile p;
  tools::AsmError e;
  tools::assemble(line + "\n", "bench", p, e);
  core::set_program_lines(std::vector<Text>(kLines, Text(p.lines[0])));
}

void run_lines() {
  core::run_lines(1, kLines);
}

void print_lines(benchmark::State& state, bool window_system) {
  setup(window_system);
  load_lines("PRINT \"Zeile\";12345;\" und noch etwas Text\"");
  // Start on the last row, so that every line end scrolls.
  ui::text::write_text("x");
  ui::text::goto_cell(1, 32);
  for (auto _ : state) run_lines();
  state.counters["lines_per_s"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
  teardown();
}

void BM_PrintScrollingRecording(benchmark::State& s) { print_lines(s, false); }
void BM_PrintScrollingWindowSystem(benchmark::State& s) { print_lines(s, true); }
void BM_PrintScrollingWindowSystemEager(benchmark::State& s) {
  platform::session().options.no_scroll_batching = true;
  print_lines(s, true);
  platform::session().options.no_scroll_batching = false;
}
BENCHMARK(BM_PrintScrollingRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintScrollingWindowSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintScrollingWindowSystemEager)->Unit(benchmark::kMillisecond);

// The floor of scrolling at once: kLines times a 640 x 480 surface of 32-bit pixels moved up
// by one 15-pixel row with memmove and its last row filled, one surface only (the window
// unit moves two), no text drawn.
void BM_PlainMemmoveScrollFloor(benchmark::State& state) {
  constexpr int kW = 640, kH = 480, kRow = 15;
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH, 0x00FFFFFF);
  for (auto _ : state) {
    for (int k = 0; k < kLines; ++k) {
      std::memmove(px.data(), px.data() + static_cast<size_t>(kW) * kRow, sizeof(uint32_t) * kW * (kH - kRow));
      std::fill(px.end() - kW * kRow, px.end(), static_cast<uint32_t>(k));
    }
    benchmark::DoNotOptimize(px.data());
    benchmark::ClobberMemory();
  }
  state.counters["lines_per_s"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainMemmoveScrollFloor)->Unit(benchmark::kMillisecond);

// One line of each kind per item: an empty line (REM), and a PRINT of a short text that
// does not scroll (the cursor goes back to the top when the grid is nearly full).
void per_line(benchmark::State& state, const std::string& line, bool window_system) {
  setup(window_system);
  load_lines(line);
  ui::text::write_text("x");
  for (auto _ : state) {
    ui::text::goto_cell(1, 1);
    for (int k = 0; k < kLines; k += 25) {
      core::run_lines(k + 1, k + 25);
      ui::text::goto_cell(1, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  teardown();
}

void BM_EmptyLine(benchmark::State& s) { per_line(s, "REM", false); }
void BM_PrintShortTextRecording(benchmark::State& s) { per_line(s, "PRINT \"Hallo\"", false); }
void BM_PrintShortTextWindowSystem(benchmark::State& s) { per_line(s, "PRINT \"Hallo\"", true); }
BENCHMARK(BM_EmptyLine);
BENCHMARK(BM_PrintShortTextRecording);
BENCHMARK(BM_PrintShortTextWindowSystem);

}  // namespace

BENCHMARK_MAIN();
