// Flood fill: the 4-connected area around a seed, up to a border colour (or of one colour),
// inside the clip rectangle.
//
// A scanline fill over runs. A run is a maximal stretch of fillable pixels in one row; it
// is filled whole the moment it is found, and marked (FilledMarks), so a run is either
// untouched (its pixels still have the colours they had before the fill) or filled and
// marked. The stack holds filled runs whose neighbouring rows are still to be looked at,
// within the run: marked pixels are skipped a run or a word of marks at a time, the others
// tested by their colours, several pixels at a time; a run found there grows to its ends
// (only at the end where it reached the end of the part looked at) and is filled. Each
// pixel is read about once: the row a run was found from is looked at only beyond it.
// With a solid brush copied onto the surface, the test of a block of pixels and their fill
// are one pass, and the rows ahead are fetched into the cache while the row before them is
// worked on. Whether a pixel is fillable is never read from what the fill has painted: the
// brush may paint the border colour, the colour being filled, a pattern, or mix with the
// pixels.
#include <algorithm>
#include <cstdint>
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

// Fills pixels from x up to the first x in [x, end) whose match is `want` (or end) with
// `paint`, and returns that x: each block of pixels is tested and, wholly fillable, filled
// while it is in the processor's registers. The same columns of the row `next` (when not
// null) are asked into the cache on the way.
template <bool want>
ZINTAR_AVX2 int avx2_fill_forward(Pixel* row, int x, int end, Pixel color, Pixel paint, const Pixel* next) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kMask));
  const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
  const __m256i v = _mm256_set1_epi32(static_cast<int>(paint));
  const unsigned flip = want ? 0 : ~0u;
  for (; x + 32 <= end; x += 32) {
    Pixel* p = row + x;
    if (next) {
      __builtin_prefetch(next + x);
      __builtin_prefetch(next + x + 16);
    }
    __m256i a = match8(p, mask, c), b = match8(p + 8, mask, c);
    __m256i d = match8(p + 16, mask, c), e = match8(p + 24, mask, c);
    bool through;
    if (want) {
      __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(d, e));
      through = _mm256_testz_si256(any, any);
    } else {
      __m256i all = _mm256_and_si256(_mm256_and_si256(a, b), _mm256_and_si256(d, e));
      through = _mm256_testc_si256(all, _mm256_set1_epi32(-1));
    }
    if (!through) {
      unsigned bits = (bits8(a) | bits8(b) << 8 | bits8(d) << 16 | bits8(e) << 24) ^ flip;
      int k = __builtin_ctz(bits);
      avx2_fill(p, k, paint);
      return x + k;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 8), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 16), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 24), v);
  }
  for (; x + 8 <= end; x += 8) {
    if (unsigned bits = (bits8(match8(row + x, mask, c)) ^ flip) & 0xFF) {
      int k = __builtin_ctz(bits);
      for (int i = 0; i < k; ++i) row[x + i] = paint;
      return x + k;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), v);
  }
  for (; x < end; ++x) {
    if (matches(row[x], color) == want) return x;
    row[x] = paint;
  }
  return end;
}

#define ZINTAR_AVX512 __attribute__((target("avx512f,avx512bw")))

// The lanes of the 16 pixels at p whose match is `want`; only the lanes of `lanes` are read.
template <bool want>
ZINTAR_AVX512 inline __mmask16 hits16(const Pixel* p, __mmask16 lanes, __m512i mask, __m512i c) {
  __m512i v = _mm512_maskz_loadu_epi32(lanes, p);
  return want ? _mm512_mask_testn_epi32_mask(lanes, _mm512_xor_si512(v, c), mask)
              : _mm512_mask_test_epi32_mask(lanes, _mm512_xor_si512(v, c), mask);
}

// avx2_fill_forward with the wider vector unit: 32 pixels with one test (wider blocks read
// more of the row past the end of the run than they save); the end of a run, and the few
// pixels before the end of the row, with masked loads and stores.
template <bool want>
ZINTAR_AVX512 int avx512_fill_forward(Pixel* row, int x, int end, Pixel color, Pixel paint, const Pixel* next) {
  const __m512i mask = _mm512_set1_epi32(static_cast<int>(kMask));
  const __m512i c = _mm512_set1_epi32(static_cast<int>(color));
  const __m512i v = _mm512_set1_epi32(static_cast<int>(paint));
  constexpr __mmask16 kAll = 0xFFFF;
  for (; x + 32 <= end; x += 32) {
    Pixel* p = row + x;
    if (next) {
      __builtin_prefetch(next + x);
      __builtin_prefetch(next + x + 16);
    }
    __mmask16 a = hits16<want>(p, kAll, mask, c), b = hits16<want>(p + 16, kAll, mask, c);
    if (_kortestz_mask16_u8(a, b)) {
      _mm512_storeu_si512(p, v);
      _mm512_storeu_si512(p + 16, v);
      continue;
    }
    uint32_t bits = _cvtmask16_u32(a) | _cvtmask16_u32(b) << 16;
    int k = __builtin_ctz(bits);
    uint32_t before = (uint32_t{1} << k) - 1;
    _mm512_mask_storeu_epi32(p, static_cast<__mmask16>(before), v);
    _mm512_mask_storeu_epi32(p + 16, static_cast<__mmask16>(before >> 16), v);
    return x + k;
  }
  while (x < end) {
    const int n = end - x < 16 ? end - x : 16;
    const __mmask16 lanes = static_cast<__mmask16>((1u << n) - 1);
    if (__mmask16 h = hits16<want>(row + x, lanes, mask, c)) {
      int k = __builtin_ctz(h);
      _mm512_mask_storeu_epi32(row + x, static_cast<__mmask16>((1u << k) - 1), v);
      return x + k;
    }
    _mm512_mask_storeu_epi32(row + x, lanes, v);
    x += n;
  }
  return end;
}

// Asked once, when the library's objects are made; the processor model is read first,
// since this may run before the run-time library has read it itself.
bool has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kHasAvx2 = has_avx2();

bool has_avx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
const bool kHasAvx512 = has_avx512();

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

inline int fill_forward(Pixel* row, int x, int end, Pixel color, Pixel paint, bool want, const Pixel* next) {
  if (kHasAvx512)
    return want ? avx512_fill_forward<true>(row, x, end, color, paint, next)
                : avx512_fill_forward<false>(row, x, end, color, paint, next);
  if (kHasAvx2)
    return want ? avx2_fill_forward<true>(row, x, end, color, paint, next)
                : avx2_fill_forward<false>(row, x, end, color, paint, next);
  int e = sse2_forward(row, x, end, color, want);
  fill_run(row + x, e - x, paint);
  return e;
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
inline int fill_forward(Pixel* row, int x, int end, Pixel color, Pixel paint, bool want, const Pixel*) {
  int e = scalar_forward(row, x, end, color, want);
  fill_run(row + x, e - x, paint);
  return e;
}
#endif

// A filled run x0..x1-1 of row y whose neighbouring rows are still to be looked at; it was
// found next to the run px0..px1-1 of row `from` (from == y for the seed's run).
struct Run {
  int y, x0, x1;
  int from, px0, px1;
};

// Pixels x0..x1-1 of a row.
struct Span {
  int x0 = 0, x1 = 0;
};

// The run on top of the stack, taken off. Most runs are taken moments after they were
// pushed: each field is read on its own (the reads are volatile, so the compiler keeps them
// apart), since a read wider than the writes that made the run cannot be served from the
// processor's pending writes and would wait for them to reach the cache.
inline Run take(std::vector<Run>& stack) {
  const volatile Run& t = stack.back();
  const Run r{t.y, t.x0, t.x1, t.from, t.px0, t.px1};
  stack.pop_back();
  return r;
}

// The memory a fill works in, kept from one fill to the next: a new block each time would
// come fresh from the system and cost a page fault for every page the fill reaches. Blocks
// larger than a screen's fill needs are given back after their fill.
struct Scratch {
  std::unique_ptr<uint64_t[]> words;  // the bitmaps of FilledMarks
  size_t size = 0;
  std::vector<uint8_t> state;         // FilledMarks' rows
  std::vector<Span> runs;
  std::vector<Run> stack;
};
thread_local Scratch t_scratch;
constexpr size_t kKeptWords = size_t{1} << 17;  // 1 MB
constexpr size_t kKeptRows = size_t{1} << 16;
constexpr size_t kKeptRuns = size_t{1} << 16;

// The filled pixels of the clip rectangle. A row where one run is filled keeps just that
// run; a row with a second one gets a bitmap, one bit per pixel of the clip's width,
// cleared when the row first needs it. So the area inside a convex figure costs no bitmap
// at all, and a small fill on a large surface only the rows it reaches.
class FilledMarks {
 public:
  explicit FilledMarks(const Rect& clip)
      : left_(clip.left),
        top_(clip.top),
        words_((static_cast<size_t>(clip.width()) + 63) / 64),
        rows_(static_cast<size_t>(clip.height())) {
    Scratch& m = t_scratch;
    m.state.assign(rows_, kNone);
    if (m.runs.size() < rows_) m.runs.resize(rows_);
    state_ = m.state.data();
    runs_ = m.runs.data();
  }
  ~FilledMarks() {
    Scratch& m = t_scratch;
    if (m.size > kKeptWords) {
      m.words.reset();
      m.size = 0;
    }
    if (m.state.size() > kKeptRows) {
      std::vector<uint8_t>().swap(m.state);
      std::vector<Span>().swap(m.runs);
    }
  }
  FilledMarks(const FilledMarks&) = delete;
  FilledMarks& operator=(const FilledMarks&) = delete;

  class Row {
   public:
    Row(FilledMarks& m, size_t i) : m_(m), i_(i), state_(m.state_[i]), run_(m.runs_[i]) {}
    bool test(int x) const {
      if (state_ == kOne) return x >= run_.x0 && x < run_.x1;
      if (state_ == kNone) return false;
      unsigned i = static_cast<unsigned>(x - m_.left_);
      return (w()[i >> 6] >> (i & 63)) & 1;
    }
    // Marks x0..x1-1 (x0 < x1), pixels not marked before.
    void set(int x0, int x1) {
      if (state_ == kNone) {
        state_ = kOne;
        run_ = {x0, x1};
        return;
      }
      if (state_ == kOne) {
        m_.bits();
        uint64_t* w = this->w();
        uint64_t none = 0;
        asm("" : "+r"(none));  // stored word by word: cheaper than a call to the C library
        for (size_t k = 0; k < m_.words_; ++k) w[k] = none;
        state_ = kBits;
        set_bits(run_.x0, run_.x1);
      }
      set_bits(x0, x1);
    }
    // The first unmarked x in [x, end), or end.
    int next_clear(int x, int end) const {
      if (x >= end) return end;
      if (state_ != kBits) return state_ == kOne && x >= run_.x0 && x < run_.x1 ? std::min(run_.x1, end) : x;
      const uint64_t* w = this->w();
      unsigned i = static_cast<unsigned>(x - m_.left_), n = static_cast<unsigned>(end - m_.left_);
      unsigned wi = i >> 6;
      uint64_t v = ~w[wi] & (~uint64_t{0} << (i & 63));
      while (!v) {
        if ((++wi << 6) >= n) return end;
        v = ~w[wi];
      }
      unsigned k = (wi << 6) + static_cast<unsigned>(__builtin_ctzll(v));
      return k < n ? m_.left_ + static_cast<int>(k) : end;
    }

   private:
    uint64_t* w() const { return m_.bits_ + i_ * m_.words_; }
    void set_bits(int x0, int x1) {
      uint64_t* w = this->w();
      unsigned a = static_cast<unsigned>(x0 - m_.left_), b = static_cast<unsigned>(x1 - m_.left_) - 1;
      unsigned wa = a >> 6, wb = b >> 6;
      uint64_t ma = ~uint64_t{0} << (a & 63), mb = ~uint64_t{0} >> (63 - (b & 63));
      if (wa == wb) {
        w[wa] |= ma & mb;
        return;
      }
      w[wa] |= ma;
      uint64_t all = ~uint64_t{0};
      asm("" : "+r"(all));
      for (unsigned k = wa + 1; k < wb; ++k) w[k] = all;
      w[wb] |= mb;
    }
    FilledMarks& m_;
    size_t i_;
    uint8_t& state_;
    Span& run_;
  };

  Row row(int y) { return Row(*this, static_cast<size_t>(y - top_)); }

 private:
  enum : uint8_t { kNone, kOne, kBits };
  // The bitmaps' memory, made when a row first needs its bitmap.
  uint64_t* bits() {
    if (!bits_) {
      Scratch& m = t_scratch;
      size_t n = words_ * rows_;
      if (m.size < n) {
        m.words.reset();
        m.words.reset(new uint64_t[n]);
        m.size = n;
      }
      bits_ = m.words.get();
    }
    return bits_;
  }
  int left_, top_;
  size_t words_, rows_;
  uint8_t* state_ = nullptr;
  Span* runs_ = nullptr;
  uint64_t* bits_ = nullptr;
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
  FilledMarks filled(clip);
  std::vector<Run>& stack = t_scratch.stack;
  stack.clear();

  // Fills the run of row y that holds x (an unfilled, fillable pixel), marks it and pushes
  // it with the run it was found next to; returns its end. Unless grow_left, the pixel
  // before x is known not to be fillable.
  auto fill = [&](int y, int x, bool grow_left, int from, int px0, int px1) {
    Pixel* px = row(y);
    const int x0 = grow_left ? find_backward(px, clip.left, x, color, stop) + 1 : x;
    int x1;
    if (solid_copy) {
      // The row after the next one this way is asked for while this row is filled: by the
      // time it is looked at, it is in the cache.
      const int next = y + 2 * (y - from);
      const bool fetch = from != y && next >= clip.top && next < clip.bottom;
      x1 = fill_forward(px, x, clip.right, color, paint.color, stop, fetch ? row(next) : nullptr);
      fill_run(px + x0, x - x0, paint.color);
    } else {
      x1 = find_forward(px, x + 1, clip.right, color, stop);
      c.span(y, x0, x1, paint);
    }
    filled.row(y).set(x0, x1);
    stack.push_back({y, x0, x1, from, px0, px1});
    return x1;
  };

  // Fills the unfilled runs in row y between a and b, next to the run x0..x1-1 of row from.
  auto look = [&](int y, int a, int b, int from, int x0, int x1) {
    if (y < clip.top || y >= clip.bottom || a >= b) return;
    const Pixel* px = row(y);
    FilledMarks::Row mark = filled.row(y);
    int x = a;
    while (x < b) {
      if (mark.test(x)) {
        x = mark.next_clear(x + 1, b);
      } else if (matches(px[x], color) != fillable) {
        // A pixel found here may be a filled one whose new colour passes the test: the
        // next round sees its mark.
        x = find_forward(px, x + 1, b, color, fillable);
      } else {
        // An unfilled run is untouched up to its ends. Before x lies a pixel that is not
        // fillable (a filled one would belong to the same run), unless x is a.
        x = fill(y, x, x == a, from, x0, x1);
      }
    }
  };

  fill(seed.y, seed.x, true, seed.y, 0, 0);
  while (!stack.empty()) {
    const Run r = take(stack);
    // The row the run was found from, then the one ahead: what is found ahead is taken
    // next, and the row beyond it is fetched meanwhile.
    const int back = r.from == r.y ? r.y - 1 : r.from, ahead = 2 * r.y - back;
    // In the row the run was found from, the run it was found next to is filled: only
    // what lies beyond it is looked at.
    if (back == r.from) {
      look(back, r.x0, std::min(r.x1, r.px0), r.y, r.x0, r.x1);
      look(back, std::max(r.x0, r.px1), r.x1, r.y, r.x0, r.x1);
    } else {
      look(back, r.x0, r.x1, r.y, r.x0, r.x1);
    }
    look(ahead, r.x0, r.x1, r.y, r.x0, r.x1);
  }
  if (stack.capacity() > kKeptRuns) std::vector<Run>().swap(stack);
  if (solid_copy) s.touch();
  c.done();
  return true;
}

}  // namespace zintar::platform::gdi
