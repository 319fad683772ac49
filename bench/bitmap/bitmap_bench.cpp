// BMP files of 1024 x 768 (24 bits, and 8 bits run-length encoded): read and drawn by our
// reader and blit, against python3-pil decoding the same file; a 640 x 480 area written as
// BMP by us and by python3-pil; a full print page made into a PDF.
//
//   build/bench/bitmap/bitmap_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/process.h"
#include "platform/gdi/bmp_format.h"
#include "platform/gdi/gdi.h"
#include "platform/printer/printer.h"

namespace gdi = zintar::platform::gdi;
namespace printer = zintar::platform::printer;

namespace {

// Generated pictures feed both sides of each comparison: they are encoded once into scratch files,
// which our code decodes and blits and which Python opens by path. Our side is timed by the
// benchmark loop, with the file already in memory. The Python side is timed inside one interpreter
// run, and the figure it prints is then handed to the benchmark library as the time of every
// iteration. A negative figure marks a run that printed no number and turns the benchmark into a
// skipped one.
gdi::Surface picture(int w, int h, bool few_colours) {
  gdi::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The colour depends on the coordinates alone, so a smaller picture equals the top left part
      // of a larger one. Channels wrap at 256: x = 300, y = 5 gives 44, 5 and 41.
      gdi::Pixel p = static_cast<gdi::Pixel>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF));
      // Bands of one colour, as drawings and screenshots have them, for run-length coding.
      if (few_colours) p = gdi::pixel_of(gdi::system_palette()[((x / 24) + (y / 16) * 3) % 256]);
      s.row(y)[x] = p;
    }
  return s;
}

// An 8-bit RLE8 file of a surface whose colours are palette entries.
std::vector<uint8_t> rle8_file(const gdi::Surface& s) {
  std::vector<uint8_t> plain = gdi::encode_bmp(s, 8);
  // Bytes 10 to 13 hold the little-endian offset of the pixel data; the headers and palette before
  // it are kept.
  uint32_t offset = plain[10] | plain[11] << 8 | plain[12] << 16 | plain[13] << 24;
  int w = s.width(), h = s.height();
  // Plain BMP rows are padded to a multiple of four bytes, so a width of 1021 takes 1024. The run
  // loop stops at w and leaves the padding out.
  size_t stride = (w + 3) & ~3;
  std::vector<uint8_t> out(plain.begin(), plain.begin() + offset);
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = plain.data() + offset + stride * r;
    for (int x = 0; x < w;) {
      // A run is a count byte and a palette index. The count must fit one byte and may not be 0,
      // which introduces an escape: 300 equal pixels become runs of 255 and 45.
      int n = 1;
      while (x + n < w && n < 255 && row[x + n] == row[x]) ++n;
      out.push_back(static_cast<uint8_t>(n));
      out.push_back(row[x]);
      x += n;
    }
    out.push_back(0);
    out.push_back(0);
  }
  // 0, 1 ends the bitmap, after the 0, 0 that ends each row. It has to be in place before the
  // sizes are taken.
  out.push_back(0);
  out.push_back(1);
  uint32_t image = static_cast<uint32_t>(out.size() - offset);
  for (int i = 0; i < 4; ++i) {
    // Sets the compression field to 1 (RLE8), then the image size at 34 and the file size at 2,
    // low byte first.
    out[30 + i] = i == 0 ? 1 : 0;
    out[34 + i] = (image >> (8 * i)) & 0xFF;
    out[2 + i] = (out.size() >> (8 * i)) & 0xFF;
  }
  return out;
}

std::string temp_file(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = (zintar::bench::scratch_dir("zintar-bench-bitmap-") / name).string();
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

const std::string& file_24() {
  static std::string p = temp_file("24.bmp", gdi::encode_bmp(picture(1024, 768, false), 24));
  return p;
}
const std::string& file_rle8() {
  static std::string p = temp_file("rle8.bmp", rle8_file(picture(1024, 768, true)));
  return p;
}

std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Seconds per run of a Python statement on the file, timed inside Python; negative when
// python3-pil is not there.
double pil_seconds(const std::string& setup, const std::string& stmt, const std::string& path) {
  // The script stands in double quotes for the shell, so setup and stmt use single quotes only,
  // and stmt must be an expression to fit the lambda. The result is the best of three rounds of 20
  // calls, divided by 20.
  std::string cmd = "/usr/bin/python3 -c \"import timeit, io, sys\nfrom PIL import Image\np = sys.argv[1]\n" + setup +
                    "\nn = 20\nprint(min(timeit.repeat(lambda: (" + stmt + "), number=n, repeat=3)) / n)\" " + path;
  std::FILE* f = ::popen(cmd.c_str(), "r");
  if (!f) return -1;
  double s = -1;
  if (std::fscanf(f, "%lf", &s) != 1) s = -1;
  ::pclose(f);
  return s;
}

void ours_load_and_draw(benchmark::State& state, const std::string& path) {
  std::vector<uint8_t> bytes = read_all(path);
  zintar::platform::Handle screen = gdi::create_bitmap(1024, 768, 24);
  zintar::platform::Handle dst = gdi::create_compatible_dc(0);
  gdi::select_object(dst, screen);
  zintar::platform::Handle src = gdi::create_compatible_dc(0);
  for (auto _ : state) {
    gdi::BmpImage img;
    if (!gdi::decode_bmp(bytes.data(), bytes.size(), img)) state.SkipWithError("not read");
    // The size is read before img is moved from.
    int w = img.width, h = img.height;
    zintar::platform::Handle bm = gdi::create_bitmap_from(std::move(img), true);
    zintar::platform::Handle old = gdi::select_object(src, bm);
    gdi::bit_blt(dst, 0, 0, w, h, src, 0, 0, gdi::kSrcCopy);
    // The bitmap must be out of the device context before it is deleted.
    gdi::select_object(src, old);
    gdi::delete_object(bm);
  }
  gdi::delete_dc(src);
  gdi::delete_dc(dst);
  gdi::delete_object(screen);
}

void pil_manual(benchmark::State& state, double seconds) {
  if (seconds < 0) {
    state.SkipWithError("python3-pil not available");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
}

void BM_Ours_Load24(benchmark::State& state) { ours_load_and_draw(state, file_24()); }
void BM_Pil_Load24(benchmark::State& state) {
  // The library may call this function several times to settle the iteration count; the static
  // keeps Python to one run.
  static double s = pil_seconds("", "Image.open(p).load()", file_24());
  pil_manual(state, s);
}
void BM_Ours_LoadRle8(benchmark::State& state) { ours_load_and_draw(state, file_rle8()); }
void BM_Pil_LoadRle8(benchmark::State& state) {
  static double s = pil_seconds("", "Image.open(p).load()", file_rle8());
  pil_manual(state, s);
}

// At 8 bits the window holds palette colours only, as a display of that depth does.
void BM_Ours_Save640x480(benchmark::State& state) {
  gdi::Surface s = picture(640, 480, state.range(0) == 8);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::encode_bmp(s, static_cast<int>(state.range(0))));
}
void BM_Pil_Save640x480(benchmark::State& state) {
  static double s24 = pil_seconds("im = Image.open(p).crop((0, 0, 640, 480)).convert('RGB')",
                                  "im.save(io.BytesIO(), 'BMP')", file_24());
  static double s8 = pil_seconds("im = Image.open(p).crop((0, 0, 640, 480)).convert('P')",
                                 "im.save(io.BytesIO(), 'BMP')", file_rle8());
  pil_manual(state, state.range(0) == 8 ? s8 : s24);
}

void BM_Ours_PrintPageToPdf(benchmark::State& state) {
  gdi::Surface page = picture(printer::kPageWidth, printer::kPageHeight, true);
  for (auto _ : state) benchmark::DoNotOptimize(printer::page_to_pdf(page, "DruckSeite"));
}

}  // namespace

BENCHMARK(BM_Ours_Load24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pil_Load24)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LoadRle8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pil_LoadRle8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Save640x480)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pil_Save640x480)->Arg(24)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_PrintPageToPdf)->Unit(benchmark::kMillisecond);
