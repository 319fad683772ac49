// Flood fill: the 4-connected area around a seed, up to a border colour (or of one colour),
// inside the clip rectangle.
//
// A scanline fill over pieces of runs. A run is a maximal stretch of fillable pixels in one
// row; it is always filled whole, at once, so a run is either untouched (its pixels still
// have the colours they had before the fill) or filled and marked in a bitmap of the clip
// rectangle. The stack holds pieces of unfilled runs found in the rows next to a filled
// run; a piece grows to its run only at its ends, is filled with one span, and the rows
// above and below are then looked at within the run: marked pixels are skipped a word of
// the bitmap at a time, the others tested by their colours, several pixels at a time.
// Whether a pixel is fillable is never read from what the fill has painted: the brush may
// paint the border colour, the colour being filled, a pattern, or mix with the pixels.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/gdi/constants.h"
#include "platform/gdi/raster_internal.h"

namespace zintar::platform::gdi {
namespace {

constexpr Pixel kMask = 0x00FFFFFF;

// A pixel matches when its colour, without the bits above the colour, is `color`.
inline bool matches(Pixel p, Pixel color) { return (p & kMask) == color; }

// The first x in [x, end) whose match is `want`, or end; and the last x in [begin, end)
// whose match is `want`, or begin - 1. Eight pixels at a time with the vector unit every
// processor of this kind has, 32 (forward) or 8 (backward) where the processor has the
// wider one; the few pixels left over one by one.
int scalar_forward(const Pixel* row, int x, int end, Pixel color, bool want) {
  for (; x < end; ++x)
    if (matches(row[x], color) == want) return x;
  return end;
}

int scalar_backward(const Pixel* row, int begin, int x, Pixel color, bool want) {
  for (; x > begin; --x)
    if (matches(row[x - 1], color) == want) return x - 1;
  return begin - 1;
}

#if defined(__SSE2__)
// Bit i set when pixel i of the eight at p matches.
inline unsigned match_bits8(const Pixel* p, __m128i mask, __m128i c) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
  a = _mm_cmpeq_epi32(_mm_and_si128(a, mask), c);
  b = _mm_cmpeq_epi32(_mm_and_si128(b, mask), c);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_setzero_si128())));
}

int sse2_forward(const Pixel* row, int x, int end, Pixel color, bool want) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kMask));
  const __m128i c = _mm_set1_epi32(static_cast<int>(color));
  const unsigned flip = want ? 0 : 0xFF;
  for (; x + 8 <= end; x += 8)
    if (unsigned bits = match_bits8(row + x, mask, c) ^ flip) return x + __builtin_ctz(bits);
  return scalar_forward(row, x, end, color, want);
}

int sse2_backward(const Pixel* row, int begin, int x, Pixel color, bool want) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kMask));
  const __m128i c = _mm_set1_epi32(static_cast<int>(color));
  const unsigned flip = want ? 0 : 0xFF;
  for (; x - 8 >= begin; x -= 8)
    if (unsigned bits = match_bits8(row + x - 8, mask, c) ^ flip) return x - 8 + (31 - __builtin_clz(bits));
  return scalar_backward(row, begin, x, color, want);
}

#define ZINTAR_AVX2 __attribute__((target("avx2")))

ZINTAR_AVX2 inline __m256i match8(const Pixel* p, __m256i mask, __m256i c) {
  return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), mask), c);
}
ZINTAR_AVX2 inline unsigned bits8(__m256i m) { return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(m))); }

template <bool want>
ZINTAR_AVX2 int avx2_forward(const Pixel* row, int x, int end, Pixel color) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kMask));
  const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
  const unsigned flip = want ? 0 : ~0u;
  // Long runs: 32 pixels with one test, the place worked out only where the run ends.
  for (; x + 32 <= end; x += 32) {
    __m256i a = match8(row + x, mask, c), b = match8(row + x + 8, mask, c);
    __m256i d = match8(row + x + 16, mask, c), e = match8(row + x + 24, mask, c);
    if (want) {
      __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(d, e));
      if (_mm256_testz_si256(any, any)) continue;
    } else {
      __m256i all = _mm256_and_si256(_mm256_and_si256(a, b), _mm256_and_si256(d, e));
      if (_mm256_testc_si256(all, _mm256_set1_epi32(-1))) continue;
    }
    unsigned bits = (bits8(a) | bits8(b) << 8 | bits8(d) << 16 | bits8(e) << 24) ^ flip;
    return x + __builtin_ctz(bits);
  }
  for (; x + 8 <= end; x += 8)
    if (unsigned bits = (bits8(match8(row + x, mask, c)) ^ flip) & 0xFF) return x + __builtin_ctz(bits);
  return scalar_forward(row, x, end, color, want);
}

ZINTAR_AVX2 int avx2_backward(const Pixel* row, int begin, int x, Pixel color, bool want) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kMask));
  const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
  const unsigned flip = want ? 0 : 0xFF;
  for (; x - 8 >= begin; x -= 8)
    if (unsigned bits = bits8(match8(row + x - 8, mask, c)) ^ flip) return x - 8 + (31 - __builtin_clz(bits));
  return scalar_backward(row, begin, x, color, want);
}

ZINTAR_AVX2 void avx2_fill(Pixel* p, int n, Pixel color) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(color));
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 8), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 16), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i + 24), v);
  }
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
  for (; i < n; ++i) p[i] = color;
}

// Asked once, when the library's objects are made; the processor model is read first,
// since this may run before the run-time library has read it itself.
bool has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kHasAvx2 = has_avx2();

// A run in one colour. The run was read a moment ago and is in the cache: plain stores
// beat the C library's fill, which pays for setting up a string store on every run.
inline void fill_run(Pixel* p, int n, Pixel color) {
  if (kHasAvx2) return avx2_fill(p, n, color);
  for (int i = 0; i < n; ++i) p[i] = color;
}

inline int find_forward(const Pixel* row, int x, int end, Pixel color, bool want) {
  if (kHasAvx2) return want ? avx2_forward<true>(row, x, end, color) : avx2_forward<false>(row, x, end, color);
  return sse2_forward(row, x, end, color, want);
}

inline int find_backward(const Pixel* row, int begin, int end, Pixel color, bool want) {
  if (kHasAvx2) return avx2_backward(row, begin, end, color, want);
  return sse2_backward(row, begin, end, color, want);
}
#else
inline void fill_run(Pixel* p, int n, Pixel color) {
  for (int i = 0; i < n; ++i) p[i] = color;
}
inline int find_forward(const Pixel* row, int x, int end, Pixel color, bool want) {
  return scalar_forward(row, x, end, color, want);
}
inline int find_backward(const Pixel* row, int begin, int end, Pixel color, bool want) {
  return scalar_backward(row, begin, end, color, want);
}
#endif

// The memory of the bitmap below, kept from one fill to the next: a new block each time
// would come fresh from the system and cost a page fault for every page the fill reaches.
// A block larger than a screen's bitmap needs is given back after its fill.
struct BitsScratch {
  std::unique_ptr<uint64_t[]> words;
  size_t size = 0;
};
thread_local BitsScratch t_bits;
constexpr size_t kKeptWords = size_t{1} << 17;  // 1 MB

// One bit per pixel of the clip rectangle: set once the pixel is filled. A row is cleared
// when first used, so a small fill on a large surface costs only the rows it reaches.
class FilledBits {
 public:
  explicit FilledBits(const Rect& clip)
      : left_(clip.left),
        top_(clip.top),
        words_((static_cast<size_t>(clip.width()) + 63) / 64),
        ready_(static_cast<size_t>(clip.height()), 0) {
    size_t n = words_ * static_cast<size_t>(clip.height());
    if (t_bits.size < n) {
      t_bits.words.reset();
      t_bits.words.reset(new uint64_t[n]);
      t_bits.size = n;
    }
    bits_ = t_bits.words.get();
  }
  ~FilledBits() {
    if (t_bits.size > kKeptWords) {
      t_bits.words.reset();
      t_bits.size = 0;
    }
  }
  FilledBits(const FilledBits&) = delete;
  FilledBits& operator=(const FilledBits&) = delete;

  struct Row {
    uint64_t* w;
    int left;
    bool test(int x) const {
      unsigned i = static_cast<unsigned>(x - left);
      return (w[i >> 6] >> (i & 63)) & 1;
    }
    // Marks x0..x1-1 (x0 < x1).
    void set(int x0, int x1) {
      unsigned a = static_cast<unsigned>(x0 - left), b = static_cast<unsigned>(x1 - left) - 1;
      unsigned wa = a >> 6, wb = b >> 6;
      uint64_t ma = ~uint64_t{0} << (a & 63), mb = ~uint64_t{0} >> (63 - (b & 63));
      if (wa == wb) {
        w[wa] |= ma & mb;
        return;
      }
      w[wa] |= ma;
      for (unsigned i = wa + 1; i < wb; ++i) w[i] = ~uint64_t{0};
      w[wb] |= mb;
    }
    // The first unmarked x in [x, end), or end.
    int next_clear(int x, int end) const {
      unsigned i = static_cast<unsigned>(x - left), n = static_cast<unsigned>(end - left);
      unsigned wi = i >> 6;
      uint64_t v = ~w[wi] & (~uint64_t{0} << (i & 63));
      while (!v) {
        if ((++wi << 6) >= n) return end;
        v = ~w[wi];
      }
      unsigned k = (wi << 6) + static_cast<unsigned>(__builtin_ctzll(v));
      return k < n ? left + static_cast<int>(k) : end;
    }
  };

  Row row(int y) {
    size_t i = static_cast<size_t>(y - top_);
    uint64_t* w = bits_ + i * words_;
    if (!ready_[i]) {
      for (size_t k = 0; k < words_; ++k) w[k] = 0;
      ready_[i] = 1;
    }
    return {w, left_};
  }

 private:
  int left_, top_;
  size_t words_;
  uint64_t* bits_ = nullptr;
  std::vector<uint8_t> ready_;
};

}  // namespace

bool raster_flood(Canvas& c, Point seed, Pixel color, bool surface_mode, const Paint& paint) {
  const Rect clip = c.clip();
  if (!clip.contains(seed)) return false;
  Surface& s = c.surface();
  Pixel* const pixels = s.data();
  const size_t stride = static_cast<size_t>(s.width());
  auto row = [&](int y) { return pixels + static_cast<size_t>(y) * stride; };
  // Fillable pixels match in surface mode and do not in border mode.
  const bool fillable = surface_mode, stop = !surface_mode;
  if (matches(row(seed.y)[seed.x], color) != fillable) return false;
  if (paint.kind == Paint::None) return true;

  // A solid brush copied onto the surface fills its runs here; other paints through the
  // canvas, which applies the pattern and the mix mode.
  const bool solid_copy = paint.kind == Paint::Solid && c.rop2() == kR2CopyPen;
  FilledBits filled(clip);
  // A piece of an unfilled run: pixels x0..x1-1 of row y, found next to the run px0..px1-1
  // of row `from`. It ends where its run ends unless it reached the end of the part of its
  // row that was looked at (grow_left, grow_right).
  struct Piece {
    int y, x0, x1;
    int from, px0, px1;
    bool grow_left, grow_right;
  };
  std::vector<Piece> stack;
  stack.reserve(256);
  stack.push_back({seed.y, seed.x, seed.x + 1, seed.y, 0, 0, true, true});

  // Pushes the pieces of unfilled runs in row y between a and b, next to the run x0..x1-1
  // of row from.
  auto look = [&](int y, int a, int b, int from, int x0, int x1) {
    if (y < clip.top || y >= clip.bottom || a >= b) return;
    const Pixel* px = row(y);
    FilledBits::Row mark = filled.row(y);
    int x = a;
    while (x < b) {
      if (mark.test(x)) {
        x = mark.next_clear(x + 1, b);
      } else if (matches(px[x], color) != fillable) {
        // A pixel found here may be a filled one whose new colour passes the test: the
        // next round sees its mark.
        x = find_forward(px, x + 1, b, color, fillable);
      } else {
        // An unfilled run is untouched up to its end. Before its start lies a pixel that
        // is not fillable (a filled one would belong to the same run), unless that is a.
        int e = find_forward(px, x + 1, b, color, stop);
        stack.push_back({y, x, e, from, x0, x1, x == a, e == b});
        x = e;
      }
    }
  };

  while (!stack.empty()) {
    const Piece p = stack.back();
    stack.pop_back();
    FilledBits::Row mark = filled.row(p.y);
    if (mark.test(p.x0)) continue;  // its run was filled from another piece
    const Pixel* px = row(p.y);
    int x0 = p.grow_left ? find_backward(px, clip.left, p.x0, color, stop) + 1 : p.x0;
    int x1 = p.grow_right ? find_forward(px, p.x1, clip.right, color, stop) : p.x1;
    mark.set(x0, x1);
    if (solid_copy) fill_run(row(p.y) + x0, x1 - x0, paint.color);
    else c.span(p.y, x0, x1, paint);
    // In the row the piece was found from, the run it was found next to is filled: only
    // what lies beyond it is looked at.
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny == p.from && ny != p.y) {
        look(ny, x0, std::min(x1, p.px0), p.y, x0, x1);
        look(ny, std::max(x0, p.px1), x1, p.y, x0, x1);
      } else {
        look(ny, x0, x1, p.y, x0, x1);
      }
    }
  }
  if (solid_copy) s.touch();
  c.done();
  return true;
}

}  // namespace zintar::platform::gdi
