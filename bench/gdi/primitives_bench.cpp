// Lines, filled rectangles, filled ellipses and flood fills per second on a 1024 x 768
// surface: the window system's rasteriser next to cairo's image surface with antialiasing
// off, both drawing the same shapes from the same random sequence. The ratio of the two
// items_per_second figures is the comparison.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using namespace zintar::platform;

// Pairs of benchmarks draw one shape per iteration, one through our drawing calls and one through
// cairo, each on its own white surface set up before the clock starts. Random shapes come from two
// tables that are filled once with fixed seeds and walked in the same order by both sides. Pens,
// offsets and sizes are chosen so that both cover nearly the same pixels; a change to one side
// needs its match on the other.
constexpr int kW = 1024, kH = 768;

// Both tables keep x0 <= x1 and y0 <= y1, which the width and height calculations rely on.
struct Shape {
  int x0, y0, x1, y1;
};

// The same shapes for both: corners anywhere on the surface.
const std::vector<Shape>& shapes() {
  static std::vector<Shape> s = [] {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1);
    // The size is a power of two, so that the loops can wrap their index with & 4095; the two
    // numbers must change together.
    std::vector<Shape> v(4096);
    for (auto& e : v) {
      // Braces evaluate from left to right, which fixes the order of the random draws.
      e = {x(rng), y(rng), x(rng), y(rng)};
      // Corners 900,10 and 100,500 become 100,10 and 900,500. Lines therefore all run rightwards
      // and down.
      if (e.x0 > e.x1) std::swap(e.x0, e.x1);
      if (e.y0 > e.y1) std::swap(e.y0, e.y1);
    }
    return v;
  }();
  return s;
}

// Small shapes (up to 64 pixels across), where the cost per call shows.
const std::vector<Shape>& small_shapes() {
  static std::vector<Shape> s = [] {
    std::mt19937 rng(54321);
    // The largest start is 959 across and the largest extent 64, so shapes end at 1023 at most and
    // never leave the surface. The smallest extent of 2 rules out empty ones.
    std::uniform_int_distribution<int> x(0, kW - 65), y(0, kH - 65), d(2, 64);
    std::vector<Shape> v(4096);
    for (auto& e : v) {
      int a = x(rng), b = y(rng);
      e = {a, b, a + d(rng), b + d(rng)};
    }
    return v;
  }();
  return s;
}

struct Zintar {
  Handle bmp, dc;
  Zintar() {
    bmp = gdi::create_bitmap(kW, kH, 24);
    dc = gdi::create_compatible_dc(0);
    gdi::select_object(dc, bmp);
    gdi::fill_rect(dc, {0, 0, kW, kH}, gdi::get_stock_object(gdi::kWhiteBrush));
  }
  // The context goes first, so the bitmap is no longer selected when it is deleted.
  ~Zintar() {
    gdi::delete_dc(dc);
    gdi::delete_object(bmp);
  }
};

struct Cairo {
  cairo_surface_t* s;
  cairo_t* cr;
  Cairo() {
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1.0);
  }
  ~Cairo() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

void BM_Lines_Zintar(benchmark::State& st) {
  Zintar z;
  const auto& v = shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    gdi::move_to(z.dc, s.x0, s.y0);
    gdi::line_to(z.dc, s.x1, s.y1);
  }
  st.SetItemsProcessed(st.iterations());
}

void BM_Lines_Cairo(benchmark::State& st) {
  Cairo c;
  cairo_set_source_rgb(c.cr, 0, 0, 0);
  const auto& v = shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    // Whole numbers are pixel edges in cairo. Half a pixel more puts a line of width 1 on the
    // pixels themselves: y = 10 becomes 10.5 and covers 10 to 11.
    cairo_move_to(c.cr, s.x0 + 0.5, s.y0 + 0.5);
    cairo_line_to(c.cr, s.x1 + 0.5, s.y1 + 0.5);
    cairo_stroke(c.cr);
  }
  cairo_surface_flush(c.s);
  st.SetItemsProcessed(st.iterations());
}

template <bool kSmall>
void BM_FilledRects_Zintar(benchmark::State& st) {
  Zintar z;
  Handle red = gdi::create_solid_brush(gdi::rgb(255, 0, 0));
  gdi::select_object(z.dc, red);
  gdi::select_object(z.dc, gdi::get_stock_object(gdi::kNullPen));
  const auto& v = kSmall ? small_shapes() : shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    // In Windows GDI the right and bottom edges are excluded, and a null pen takes off one more
    // pixel. From 10 to 20, passing 21 fills pixels 10 to 19, as the cairo rectangle of width 10
    // does.
    gdi::rectangle(z.dc, s.x0, s.y0, s.x1 + 1, s.y1 + 1);
  }
  st.SetItemsProcessed(st.iterations());
}

template <bool kSmall>
void BM_FilledRects_Cairo(benchmark::State& st) {
  Cairo c;
  cairo_set_source_rgb(c.cr, 1, 0, 0);
  const auto& v = kSmall ? small_shapes() : shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    cairo_rectangle(c.cr, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
    cairo_fill(c.cr);
  }
  cairo_surface_flush(c.s);
  st.SetItemsProcessed(st.iterations());
}

template <bool kSmall>
void BM_Ellipses_Zintar(benchmark::State& st) {
  Zintar z;
  Handle blue = gdi::create_solid_brush(gdi::rgb(0, 0, 255));
  gdi::select_object(z.dc, blue);
  gdi::select_object(z.dc, gdi::get_stock_object(gdi::kNullPen));
  const auto& v = kSmall ? small_shapes() : shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    gdi::ellipse(z.dc, s.x0, s.y0, s.x1 + 1, s.y1 + 1);
  }
  st.SetItemsProcessed(st.iterations());
}

template <bool kSmall>
void BM_Ellipses_Cairo(benchmark::State& st) {
  Cairo c;
  cairo_set_source_rgb(c.cr, 0, 0, 1);
  const auto& v = kSmall ? small_shapes() : shapes();
  size_t i = 0;
  for (auto _ : st) {
    const Shape& s = v[i++ & 4095];
    double w = s.x1 - s.x0, h = s.y1 - s.y0;
    // Corners in the large table can share a coordinate. A scale of 0 would put the cairo context
    // into an error state, and it would draw nothing from then on.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    cairo_save(c.cr);
    // A unit circle is moved and stretched into the box: x from 100 to 300 gives centre 200 and
    // factor 100. The path survives the restore, so it is filled with the normal matrix back in
    // place.
    cairo_translate(c.cr, s.x0 + w / 2, s.y0 + h / 2);
    cairo_scale(c.cr, w / 2, h / 2);
    cairo_arc(c.cr, 0, 0, 1, 0, 2 * 3.14159265358979);
    cairo_restore(c.cr);
    cairo_fill(c.cr);
  }
  cairo_surface_flush(c.s);
  st.SetItemsProcessed(st.iterations());
}

// A flood fill of the inside of a circle of radius 300 (about 280 000 pixels), against
// cairo filling the same circle (it has no flood fill; filling the area is its way).
void BM_FloodFill_Zintar(benchmark::State& st) {
  Zintar z;
  // Without a brush only the outline is drawn, which leaves the inside for the flood fill. The box
  // 212..812 by 84..684 has its centre at 512, 384, the starting point of the fill.
  gdi::select_object(z.dc, gdi::get_stock_object(gdi::kNullBrush));
  gdi::ellipse(z.dc, 212, 84, 812, 684);
  Handle brushes[2] = {gdi::create_solid_brush(gdi::rgb(255, 0, 0)), gdi::create_solid_brush(gdi::rgb(0, 255, 0))};
  int k = 0;
  for (auto _ : st) {
    // Switching between two colours makes each fill change the pixels the last one left. In the
    // Windows call the colour passed is the border, so earlier fills do not stop it.
    gdi::select_object(z.dc, brushes[k ^= 1]);
    gdi::flood_fill(z.dc, 512, 384, gdi::rgb(0, 0, 0));
  }
  st.SetItemsProcessed(st.iterations());
}

void BM_FloodFill_Cairo(benchmark::State& st) {
  Cairo c;
  int k = 0;
  for (auto _ : st) {
    k ^= 1;
    cairo_set_source_rgb(c.cr, k, 1 - k, 0);
    // Radius 299 keeps to the inside of the outline that bounds the other fill at 300.
    cairo_arc(c.cr, 512, 384, 299, 0, 2 * 3.14159265358979);
    cairo_fill(c.cr);
  }
  cairo_surface_flush(c.s);
  st.SetItemsProcessed(st.iterations());
}

BENCHMARK(BM_Lines_Zintar);
BENCHMARK(BM_Lines_Cairo);
// The explicit names replace the template arguments in the report and tell large shapes from
// small.
BENCHMARK(BM_FilledRects_Zintar<false>)->Name("BM_FilledRects_Zintar");
BENCHMARK(BM_FilledRects_Cairo<false>)->Name("BM_FilledRects_Cairo");
BENCHMARK(BM_FilledRects_Zintar<true>)->Name("BM_SmallFilledRects_Zintar");
BENCHMARK(BM_FilledRects_Cairo<true>)->Name("BM_SmallFilledRects_Cairo");
BENCHMARK(BM_Ellipses_Zintar<false>)->Name("BM_Ellipses_Zintar");
BENCHMARK(BM_Ellipses_Cairo<false>)->Name("BM_Ellipses_Cairo");
BENCHMARK(BM_Ellipses_Zintar<true>)->Name("BM_SmallEllipses_Zintar");
BENCHMARK(BM_Ellipses_Cairo<true>)->Name("BM_SmallEllipses_Cairo");
BENCHMARK(BM_FloodFill_Zintar);
BENCHMARK(BM_FloodFill_Cairo);

}  // namespace
