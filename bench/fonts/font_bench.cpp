// Costs of the font service: making the stock fonts (at window creation), making a requested
// font, rendering its glyphs the first time, and rendering texts from cached glyphs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/font/font.h"
#include "platform/font/stock.h"

namespace zintar::platform::font {
namespace {

void BM_MakeStockFont(benchmark::State& state) {
  const auto which = static_cast<StockFont>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(make_stock_font(which, bitmap_font_dirs()));
}
BENCHMARK(BM_MakeStockFont)->Arg(static_cast<int>(StockFont::AnsiFixed))
    ->Arg(static_cast<int>(StockFont::OemFixed))->Arg(static_cast<int>(StockFont::SystemFixed))
    ->Arg(static_cast<int>(StockFont::System))->Unit(benchmark::kMillisecond);

// A grid row: 80 glyph look-ups in a stock font.
void BM_GridRowGlyphs(benchmark::State& state) {
  auto f = stock_font(StockFont::SystemFixed);
  const std::string row(80, 'x');
  for (auto _ : state)
    for (unsigned char c : row) benchmark::DoNotOptimize(f->glyph(c).mask.data());
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_GridRowGlyphs);

// A font request that misses the cache: matching, opening the face, the first glyphs.
void BM_CreateFontUncached(benchmark::State& state) {
  int h = 8;
  for (auto _ : state) {
    FontRequest r;
    r.face = "Arial";
    r.height = -(h++ % 200 + 8) - 300;  // sizes no other benchmark uses, cycling past the cache
    auto f = create_font(r);
    for (unsigned char c : std::string("Zeile 12")) benchmark::DoNotOptimize(f->glyph(c).mask.data());
  }
  state.SetLabel("match + open + 8 glyphs");
}
BENCHMARK(BM_CreateFontUncached)->Unit(benchmark::kMicrosecond);

void BM_RenderText(benchmark::State& state) {
  FontRequest r;
  r.face = "Arial";
  r.height = -16;
  r.escapement = static_cast<int>(state.range(0));
  auto f = create_font(r);
  const std::string text = "Zeile 12: Ergebnis 3.000000";
  for (auto _ : state) benchmark::DoNotOptimize(render_text(*f, text).mask.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RenderText)->Arg(0)->Arg(900)->Arg(300);

}  // namespace
}  // namespace zintar::platform::font
