// Windows bitmap (BMP) files in memory: reading the kinds programs bring (1, 4, 8 and 24
// bits per pixel, bottom-up or top-down, uncompressed or run-length encoded with 8 or 4
// bits) and writing the runtime's own layout. Both work on bytes only; the caller reads and
// writes the file.
//
// The reader trusts nothing in the file: every header field, the colour table, each row and
// every run and delta of compressed data are checked against the bytes really there before
// use, and pictures beyond kMaxBmpPixels are refused before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/surface.h"
#include "platform/base/handles.h"

namespace zintar::platform::gdi {

constexpr int kMaxBmpSide = 32767;
// 16 million pixels (4096 x 4096): a run-length file of a few bytes may claim a picture that
// large, so this bounds what any file can make the reader allocate (about 80 MB).
constexpr int64_t kMaxBmpPixels = 16LL * 1024 * 1024;

struct BmpImage {
  int width = 0;
  int height = 0;           // always positive; `top_down` tells the file's row order
  bool top_down = false;
  int bits = 0;             // 1, 4, 8 or 24
  int compression = 0;      // 0 none, 1 RLE8, 2 RLE4
  std::vector<ColorRef> palette;  // the colour table as read (entries the file holds)
  std::vector<Pixel> pixels;      // width x height, top row first, 0x00RRGGBB
  // The number of colours the picture's depth allows: 2 to the power of its bits.
  int64_t colour_count() const { return int64_t{1} << bits; }
};

// Decodes a whole BMP file. False with a short reason in `why` for anything that is not a
// readable picture of the kinds above.
bool decode_bmp(const uint8_t* data, size_t size, BmpImage& out, std::string* why = nullptr);

// A bitmap of the display's depth holding a decoded picture, which gives up its pixels to
// it. With `display_colours` each colour becomes what the display shows (the nearest
// system-palette entry at 8 bits); without, the colours stay as they are (for the printer).
// 0 when the bitmap cannot be made.
Handle create_bitmap_from(BmpImage&& image, bool display_colours);

// Encodes a surface in the runtime's layout: a 40-byte information header, a colour table
// of 2^bits entries for 1 and 8 bits (none for 24), four zero bytes, then the rows bottom
// first, each padded to four bytes. For 8 bits the table is the system palette and each
// pixel its nearest entry; for 1 bit the table is black and white.
std::vector<uint8_t> encode_bmp(const Surface& s, int bits);

}  // namespace zintar::platform::gdi
