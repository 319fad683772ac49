// The BMP reader on pictures other tools wrote (each must give the pixels python3-pil or
// ImageMagick see in it), on damaged and hostile files (refused, never read past their end),
// and the writer's layout read back by the reader.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/gdi/bmp_format.h"
#include "platform/gdi/png_io.h"

namespace zintar::platform::gdi {
namespace {

std::vector<uint8_t> fixture(const std::string& name) {
  std::ifstream f(std::string(ZINTAR_BMP_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = x & 0xFF;
  v[at + 1] = (x >> 8) & 0xFF;
}

struct Kind {
  const char* name;
  int bits;
  int compression;
  bool top_down;
};

class Fixture : public ::testing::TestWithParam<Kind> {};

TEST_P(Fixture, DecodesToThePixelsTheOtherToolsRead) {
  const Kind& k = GetParam();
  std::vector<uint8_t> bytes = fixture(std::string(k.name) + ".BMP");
  ASSERT_FALSE(bytes.empty());
  BmpImage img;
  std::string why;
  ASSERT_TRUE(decode_bmp(bytes.data(), bytes.size(), img, &why)) << why;
  EXPECT_EQ(img.bits, k.bits);
  EXPECT_EQ(img.compression, k.compression);
  EXPECT_EQ(img.top_down, k.top_down);
  Surface want;
  ASSERT_TRUE(read_png(std::string(ZINTAR_BMP_FIXTURES) + "/" + k.name + ".PNG", want));
  ASSERT_EQ(img.width, want.width());
  ASSERT_EQ(img.height, want.height());
  int diff = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.pixels[static_cast<size_t>(y) * img.width + x] != (want.at(x, y) & 0xFFFFFF)) ++diff;
  EXPECT_EQ(diff, 0);
}

// Every shorter piece of a file is refused, or (a run-length file cut after its last row)
// gives the same picture; nothing reads past the bytes given (the sanitizer build checks).
TEST_P(Fixture, EveryCutOffPieceIsRefusedOrTheSamePicture) {
  std::vector<uint8_t> bytes = fixture(std::string(GetParam().name) + ".BMP");
  BmpImage whole;
  ASSERT_TRUE(decode_bmp(bytes.data(), bytes.size(), whole));
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> piece(bytes.begin(), bytes.begin() + n);  // its own block, so overreads show
    BmpImage img;
    if (decode_bmp(piece.data(), piece.size(), img)) {
      EXPECT_NE(whole.compression, 0) << "cut at " << n;
      EXPECT_EQ(img.pixels, whole.pixels) << "cut at " << n;
    }
  }
}

// Files with bytes changed at random (a fixed seed, so every run sees the same files): each
// is refused or read as a picture of the size it claims; none is read outside its bytes.
TEST_P(Fixture, DamagedBytesAreRefusedOrReadWithinTheFile) {
  std::vector<uint8_t> bytes = fixture(std::string(GetParam().name) + ".BMP");
  std::mt19937 rng(1234);
  int read = 0;
  for (int n = 0; n < 400; ++n) {
    std::vector<uint8_t> v = bytes;
    int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      // Mostly the headers and the colour table, where a change matters most.
      size_t at = rng() % 2 ? rng() % std::min<size_t>(v.size(), 120) : rng() % v.size();
      v[at] = static_cast<uint8_t>(rng());
    }
    BmpImage img;
    if (decode_bmp(v.data(), v.size(), img)) {
      ++read;
      ASSERT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * img.height);
      ASSERT_LE(static_cast<int64_t>(img.width) * img.height, kMaxBmpPixels);
    }
  }
  EXPECT_GT(read, 0) << "some changes leave a readable picture";
}

INSTANTIATE_TEST_SUITE_P(Bmp, Fixture,
                         ::testing::Values(Kind{"IM1", 1, 0, false}, Kind{"IM4", 4, 0, false}, Kind{"IM8", 8, 0, false},
                                           Kind{"IM24", 24, 0, false}, Kind{"IMRLE8", 8, 1, false},
                                           Kind{"RLE4", 4, 2, false}, Kind{"PIL1", 1, 0, false},
                                           Kind{"PIL8", 8, 0, false}, Kind{"PIL24", 24, 0, false},
                                           Kind{"PILTD8", 8, 0, true}, Kind{"PILTD24", 24, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small 8-bit picture to damage: 3 x 2, colour table of 4 entries, given pixel data.
std::vector<uint8_t> small_bmp(int compression, const std::vector<uint8_t>& data, int32_t height = 2) {
  std::vector<uint8_t> v(54 + 16, 0);
  v[0] = 'B';
  v[1] = 'M';
  put32(v, 10, 54 + 16);
  put32(v, 14, 40);
  put32(v, 18, 3);
  put32(v, 22, static_cast<uint32_t>(height));
  put16(v, 26, 1);
  put16(v, 28, 8);
  put32(v, 30, static_cast<uint32_t>(compression));
  put32(v, 46, 4);
  uint32_t colours[4] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};  // blue, green, red order in file
  for (int i = 0; i < 4; ++i) put32(v, 54 + 4 * i, colours[i]);
  v.insert(v.end(), data.begin(), data.end());
  put32(v, 2, static_cast<uint32_t>(v.size()));
  return v;
}

const std::vector<uint8_t> kRows = {1, 2, 3, 0, 3, 2, 1, 0};  // two rows padded to 4 bytes

TEST(BmpReader, RefusesDamagedHeaders) {
  struct Case {
    const char* what;
    size_t at;
    int size;  // 2 or 4 bytes
    uint32_t value;
  };
  const Case cases[] = {
      {"not BM", 0, 2, 0x4142},
      {"older 12-byte header", 14, 4, 12},
      {"a later header kind", 14, 4, 124},
      {"two planes", 26, 2, 2},
      {"16 bits per pixel", 28, 2, 16},
      {"32 bits per pixel", 28, 2, 32},
      {"bit fields", 30, 4, 3},
      {"RLE4 at 8 bits", 30, 4, 2},
      {"width 0", 18, 4, 0},
      {"negative width", 18, 4, 0xFFFFFFFD},
      {"height 0", 22, 4, 0},
      {"height -2^31", 22, 4, 0x80000000},
      {"huge width", 18, 4, 1u << 30},
      {"more colours than 8 bits allow", 46, 4, 257},
      {"colour table past the end", 46, 4, 256},
      {"pixel data offset past the end", 10, 4, 1000},
      {"pixel data offset inside the colour table", 10, 4, 60},
      {"pixel data offset at 2^32-1", 10, 4, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = small_bmp(0, kRows);
    BmpImage ok;
    ASSERT_TRUE(decode_bmp(v.data(), v.size(), ok));
    if (c.size == 2) put16(v, c.at, c.value);
    else put32(v, c.at, c.value);
    BmpImage img;
    EXPECT_FALSE(decode_bmp(v.data(), v.size(), img)) << c.what;
    EXPECT_TRUE(img.pixels.empty()) << c.what;
  }
  // A picture of 32767 x 32767 claims far more pixels than any file of that length holds.
  std::vector<uint8_t> big = small_bmp(1, {0, 1});
  put32(big, 18, 32767);
  put32(big, 22, 32767);
  BmpImage img;
  EXPECT_FALSE(decode_bmp(big.data(), big.size(), img));
}

TEST(BmpReader, HonoursTheCountOfColoursUsed) {
  BmpImage img;
  std::vector<uint8_t> v = small_bmp(0, {0, 1, 3, 0, 2, 3, 9, 0});
  ASSERT_TRUE(decode_bmp(v.data(), v.size(), img));
  EXPECT_EQ(img.palette.size(), 4u);
  EXPECT_EQ(img.colour_count(), 256);
  // Bottom row first: the top row is 2, 3, 9; index 9 lies beyond the table and is black.
  std::vector<Pixel> want = {0x00FF00, 0xFF0000, 0x000000, 0x000000, 0x0000FF, 0xFF0000};
  EXPECT_EQ(img.pixels, want);
}

TEST(BmpReader, RunLengthRunsDeltasAndCuts) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    bool ok;
    std::vector<Pixel> pixels;  // top row first
  };
  const Pixel B = 0x0000FF, G = 0x00FF00, R = 0xFF0000, K = 0;
  const Case cases[] = {
      {"runs and end of line", {3, 1, 0, 0, 2, 2, 1, 3, 0, 1}, true, {G, G, R, B, B, B}},
      {"a run past the right edge is cut", {9, 3, 0, 0, 1, 1, 0, 1}, true, {B, K, K, R, R, R}},
      {"absolute run padded to a word", {0, 3, 1, 2, 3, 0, 0, 0, 0, 3, 3, 2, 1, 0, 0, 1}, true, {R, G, B, B, G, R}},
      {"delta skips pixels, which stay index 0", {0, 2, 1, 1, 2, 3, 0, 1}, true, {K, R, R, K, K, K}},
      {"delta past the top ends the picture", {1, 1, 0, 2, 0, 200, 5, 5}, true, {K, K, K, B, K, K}},
      {"no end mark", {3, 1, 0, 0, 3, 2}, false, {}},
      {"delta cut off", {0, 2, 1}, false, {}},
      {"absolute run cut off", {0, 5, 1, 2}, false, {}},
      {"absolute run without its pad byte", {0, 3, 1, 2, 3}, false, {}},
      {"a lone byte", {7}, false, {}},
      {"nothing", {}, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = small_bmp(1, c.stream);
    BmpImage img;
    std::string why;
    EXPECT_EQ(decode_bmp(v.data(), v.size(), img, &why), c.ok) << c.what << ": " << why;
    if (c.ok) {
      EXPECT_EQ(img.pixels, c.pixels) << c.what;
    }
  }
  // Run-length pictures cannot be top-down.
  std::vector<uint8_t> v = small_bmp(1, {3, 1, 0, 0, 3, 1, 0, 1}, -2);
  BmpImage img;
  EXPECT_FALSE(decode_bmp(v.data(), v.size(), img));
  // The image-size field bounds the stream: the end mark after it does not count.
  v = small_bmp(1, {3, 1, 0, 0, 3, 1, 0, 1});
  put32(v, 34, 6);
  EXPECT_FALSE(decode_bmp(v.data(), v.size(), img));
}

Surface sample(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = static_cast<Pixel>(((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x + y) * 11 & 0xFF));
  return s;
}

TEST(BmpWriter, WritesTheRuntimesLayoutForEachDepth) {
  struct Case {
    int bits, table;
  };
  for (Case c : {Case{24, 0}, Case{8, 1024}, Case{1, 8}}) {
    Surface s = sample(13, 5);
    if (c.bits == 1)
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x) s.row(y)[x] = (x + y) % 3 ? 0xFFFFFF : 0;
    std::vector<uint8_t> f = encode_bmp(s, c.bits);
    auto u32 = [&](size_t at) { return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24; };
    uint32_t stride = ((13 * c.bits + 31) / 32) * 4;
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(u32(10), 58u + c.table) << c.bits;
    EXPECT_EQ(u32(2), 58u + c.table + 5 * stride) << c.bits;
    EXPECT_EQ(f.size(), u32(2));
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(34), 5 * stride);
    EXPECT_EQ(f[28], c.bits);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(46), 0u);
    EXPECT_EQ(u32(54 + c.table), 0u) << "the four-byte gap";
    BmpImage img;
    ASSERT_TRUE(decode_bmp(f.data(), f.size(), img));
    ASSERT_EQ(img.width, 13);
    ASSERT_EQ(img.height, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) {
        Pixel want = s.at(x, y);
        if (c.bits == 8) want = pixel_of(system_palette()[nearest_palette_index(color_of(want))]);
        ASSERT_EQ(img.pixels[y * 13 + x], want) << c.bits << " bits at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace zintar::platform::gdi
