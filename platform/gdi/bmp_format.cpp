/*
 * Converts between BMP file bytes and the pixels of bitmaps. decode_bmp checks the headers and
 * sizes first, then unpacks plain rows directly or sends compressed ones through decode_rle, which
 * yields palette indices to be coloured afterwards. create_bitmap_from takes over such a decoded
 * picture and turns it into a bitmap handle, and encode_bmp goes the other way, from a surface to
 * a complete file. Files usually store the bottom row first while pixels in memory start at the
 * top, so both directions flip the rows.
 */
#include "platform/gdi/bmp_format.h"

#include <cstring>

#include "platform/gdi/gdi.h"

namespace zintar::platform::gdi {

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// Putting the number together byte by byte works at odd addresses and on any host byte order. The
// caller must have checked that the bytes are there.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = x & 0xFF;
  v[at + 1] = (x >> 8) & 0xFF;
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}

// Returns false in every case, so a check can report and leave in one statement; callers with no
// interest in the reason pass null.
bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

// The run-length decoders write palette indices into a buffer of width x height, bottom row
// first as the file stores them. Runs past the right edge and rows above the top are cut;
// what no run reaches keeps index 0.
struct RleCursor {
  const uint8_t* p;
  const uint8_t* end;
  // Tests without advancing; the caller moves p itself. Comparing the bytes left avoids forming a
  // pointer beyond the end.
  bool take(size_t n) const { return static_cast<size_t>(end - p) >= n; }
};

// Reads pairs of bytes: a nonzero first byte repeats the second, a zero first byte makes the
// second an escape code or a literal count. In 8-bit data 03 05 00 00 draws three pixels of index
// 5 and moves to the next row. idx must already hold w x h entries.
bool decode_rle(RleCursor c, int w, int h, bool four_bit, std::vector<uint8_t>& idx, std::string* why) {
  int64_t x = 0, y = 0;
  auto put = [&](uint8_t v) {
    if (x < w && y < h) idx[static_cast<size_t>(y) * w + x] = v;
    // x moves on even when nothing is written, so an overlong run is cut at the edge instead of
    // wrapping into the next row.
    ++x;
  };
  for (;;) {
    if (!c.take(2)) return fail(why, "run-length data end without an end mark");
    uint8_t n = c.p[0], v = c.p[1];
    c.p += 2;
    if (n > 0) {
      // In 4-bit data the two halves of v alternate, high half first: n = 5 with v = 0x12 gives 1
      // 2 1 2 1.
      for (int i = 0; i < n; ++i) put(four_bit ? ((i & 1) ? (v & 0x0F) : (v >> 4)) : v);
      continue;
    }
    if (v == 0) {  // end of line
      x = 0;
      ++y;
    } else if (v == 1) {  // end of picture
      return true;
    } else if (v == 2) {  // delta
      if (!c.take(2)) return fail(why, "run-length delta cut off");
      // Both offsets are unsigned, so a delta can only go right and towards the top of the
      // picture; skipped pixels keep index 0.
      x += c.p[0];
      y += c.p[1];
      c.p += 2;
    } else {  // absolute run of v pixels, padded to a whole word
      size_t bytes = four_bit ? (v + 1u) / 2 : v;
      // Rounds up to an even count: 3 pixels of 8 bits take 3 bytes and occupy 4, and 5 pixels of
      // 4 bits also take 3 and occupy 4.
      size_t padded = (bytes + 1) & ~size_t{1};
      if (!c.take(padded)) return fail(why, "run-length absolute run cut off");
      for (int i = 0; i < v; ++i) put(four_bit ? ((i & 1) ? (c.p[i / 2] & 0x0F) : (c.p[i / 2] >> 4)) : c.p[i]);
      c.p += padded;
    }
    // Beyond the top nothing more can be drawn; the rest needs no reading.
    if (y >= h) return true;
  }
}

}  // namespace

bool decode_bmp(const uint8_t* data, size_t size, BmpImage& out, std::string* why) {
  out = BmpImage{};
  // The size test must come first, since it guards the reads of the two signature bytes. The next
  // check does the same for the header's length field.
  if (size < kFileHeader || data[0] != 'B' || data[1] != 'M') return fail(why, "not a BMP file");
  if (size < kFileHeader + 4) return fail(why, "information header missing");
  if (u32(data + kFileHeader) != kInfoHeader) return fail(why, "information header of another kind");
  if (size < kFileHeader + kInfoHeader) return fail(why, "information header cut off");
  const uint8_t* ih = data + kFileHeader;
  uint32_t offset = u32(data + 10);
  int32_t width = static_cast<int32_t>(u32(ih + 4));
  int32_t height = static_cast<int32_t>(u32(ih + 8));
  uint16_t planes = u16(ih + 12);
  uint16_t bits = u16(ih + 14);
  uint32_t compression = u32(ih + 16);
  uint32_t image_size = u32(ih + 20);
  uint32_t used = u32(ih + 32);

  if (planes != 1) return fail(why, "planes other than 1");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return fail(why, "unsupported bits per pixel");
  if (compression > 2) return fail(why, "unsupported compression");
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4))
    return fail(why, "compression does not suit the bits per pixel");
  // The height is bounded on the negative side before it is negated below, so the negation cannot
  // overflow.
  if (width <= 0 || width > kMaxBmpSide || height == 0 || height < -kMaxBmpSide || height > kMaxBmpSide)
    return fail(why, "picture size out of range");
  bool top_down = height < 0;
  int h = top_down ? -height : height;
  if (top_down && compression != 0) return fail(why, "compressed pictures cannot be top-down");
  if (static_cast<int64_t>(width) * h > kMaxBmpPixels) return fail(why, "picture too large");

  // The colour table: the count of colours used, or the full table of the depth.
  uint64_t table = 0;
  if (bits <= 8) {
    uint64_t full = uint64_t{1} << bits;
    if (used > full) return fail(why, "more colours used than the depth allows");
    // A count of 0 stands for the full table: at 8 bits that is 256 entries, while a count of 16
    // gives just 16.
    table = used ? used : full;
  } else {
    if (used > 256) return fail(why, "colour table too large");
    table = used;  // an optional table of a true-colour picture, not needed
  }
  uint64_t table_end = kFileHeader + kInfoHeader + 4 * table;
  if (table_end > size) return fail(why, "colour table cut off");
  // An offset equal to the size passes and leaves no pixel bytes; the stride check or decode_rle
  // then refuses the file.
  if (offset < table_end || offset > size) return fail(why, "pixel data offset out of range");

  out.width = width;
  out.height = h;
  out.top_down = top_down;
  out.bits = bits;
  out.compression = static_cast<int>(compression);
  if (bits <= 8) {
    out.palette.resize(static_cast<size_t>(table));
    for (size_t i = 0; i < table; ++i) {
      const uint8_t* e = data + kFileHeader + kInfoHeader + 4 * i;
      // Table entries are stored blue, green, red, then a byte that is ignored.
      out.palette[i] = rgb(e[2], e[1], e[0]);
    }
  }
  auto colour = [&](uint32_t index) -> Pixel {
    // A short table can be overrun by the pixel data: with 16 entries, index 200 becomes black.
    return index < out.palette.size() ? pixel_of(out.palette[index]) : 0;
  };

  const uint8_t* pix = data + offset;
  size_t avail = size - offset;
  // Rows are padded to four bytes: 5 pixels of 24 bits need 15 bytes and take 16.
  uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  if (compression == 0 && stride * h > avail) {
    out = BmpImage{};
    return fail(why, "pixel data cut off");
  }
  out.pixels.assign(static_cast<size_t>(width) * h, 0);

  if (compression != 0) {
    // The image-size field may bound the stream more tightly than the file does.
    size_t len = avail;
    if (image_size != 0 && image_size < len) len = image_size;
    // Indices are collected first and coloured later, so pixels that no run reached get the colour
    // of entry 0, which need not be black.
    std::vector<uint8_t> idx(static_cast<size_t>(width) * h, 0);
    if (!decode_rle({pix, pix + len}, width, h, compression == 2, idx, why)) {
      out = BmpImage{};
      return false;
    }
    for (int y = 0; y < h; ++y) {
      Pixel* dst = out.pixels.data() + static_cast<size_t>(h - 1 - y) * width;
      const uint8_t* src = idx.data() + static_cast<size_t>(y) * width;
      for (int x = 0; x < width; ++x) dst[x] = colour(src[x]);
    }
    return true;
  }

  for (int r = 0; r < h; ++r) {
    const uint8_t* src = pix + stride * r;
    int y = top_down ? r : h - 1 - r;
    Pixel* dst = out.pixels.data() + static_cast<size_t>(y) * width;
    switch (bits) {
      case 1:
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts it right by
        // 5.
        for (int x = 0; x < width; ++x) dst[x] = colour((src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        for (int x = 0; x < width; ++x) dst[x] = colour((x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4));
        break;
      case 8:
        for (int x = 0; x < width; ++x) dst[x] = colour(src[x]);
        break;
      default:
        for (int x = 0; x < width; ++x) {
          const uint8_t* s = src + 3 * x;
          dst[x] = (static_cast<Pixel>(s[2]) << 16) | (static_cast<Pixel>(s[1]) << 8) | s[0];
        }
    }
  }
  return true;
}

// Starts from a 1 x 1 bitmap, whose surface then adopts the picture's size and pixels. The handle
// passes to the caller on success and is deleted on failure once made. The pixels are recoloured
// in place and moved out, so the image should not be used afterwards.
Handle create_bitmap_from(BmpImage&& img, bool display_colours) {
  if (img.width <= 0 || img.height <= 0) return 0;
  Handle bm = create_bitmap(1, 1, color_depth());
  auto s = bitmap_surface(bm);
  if (!s) {
    if (bm) delete_object(bm);
    return 0;
  }
  if (display_colours && color_depth() == 8) {
    // Neighbouring equal pixels reuse the last result. last keeps the source colour, because p
    // itself is overwritten, and mapped starts out matching the initial 0.
    Pixel last = 0, mapped = device_pixel(color_of(0));
    for (Pixel& p : img.pixels) {
      if (p != last) {
        last = p;
        mapped = device_pixel(color_of(p));
      }
      p = mapped;
    }
  }
  if (!s->adopt(img.width, img.height, std::move(img.pixels))) {
    delete_object(bm);
    return 0;
  }
  return bm;
}

std::vector<uint8_t> encode_bmp(const Surface& s, int bits) {
  if (bits != 1 && bits != 8) bits = 24;
  int w = s.width(), h = s.height();
  // Four bytes an entry: 8 bytes at 1 bit, 1024 at 8 bits. The pixel offset below then comes to
  // 66, 1082, or 58 for 24 bits.
  size_t table = bits == 24 ? 0 : 4u << bits;
  size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  size_t image = stride * h;
  size_t offset = kFileHeader + kInfoHeader + table + 4;
  // The zero fill matters: fields not written below, such as compression and colours used, rely on
  // it, as do the four extra bytes, the row padding and the black entry of the 1-bit table.
  std::vector<uint8_t> out(offset + image, 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, static_cast<uint32_t>(out.size()));
  put32(out, 10, static_cast<uint32_t>(offset));
  put32(out, 14, kInfoHeader);
  put32(out, 18, static_cast<uint32_t>(w));
  put32(out, 22, static_cast<uint32_t>(h));
  put16(out, 26, 1);
  put16(out, 28, static_cast<uint32_t>(bits));
  put32(out, 34, static_cast<uint32_t>(image));
  uint8_t* tab = out.data() + kFileHeader + kInfoHeader;
  if (bits == 8) {
    const auto& pal = system_palette();
    for (int i = 0; i < 256; ++i) {
      tab[4 * i] = static_cast<uint8_t>(blue_of(pal[i]));
      tab[4 * i + 1] = static_cast<uint8_t>(green_of(pal[i]));
      tab[4 * i + 2] = static_cast<uint8_t>(red_of(pal[i]));
    }
  } else if (bits == 1) {
    std::memset(tab + 4, 0xFF, 3);
  }
  uint8_t* pix = out.data() + offset;
  Pixel last = 0;
  int last_index = nearest_palette_index(color_of(0));
  // At 8 bits the display's pixels are palette colours already: those are looked up in a
  // small hash of the palette, and only other colours are searched for.
  constexpr int kSlots = 1024;
  std::vector<int32_t> slot_pixel, slot_index;
  // The product's top 10 bits pick one of the 1024 slots. At most 256 get filled, so a probe for
  // an absent colour reaches an empty slot and stops.
  auto hash = [](Pixel p) { return static_cast<int>((p * 2654435761u) >> 22) & (kSlots - 1); };
  if (bits == 8) {
    slot_pixel.assign(kSlots, -1);
    slot_index.assign(kSlots, 0);
    const auto& pal = system_palette();
    for (int i = 255; i >= 0; --i) {  // the first of equal entries wins, as the search's
      Pixel p = pixel_of(pal[i]);
      int h = hash(p);
      while (slot_pixel[h] != -1 && slot_pixel[h] != static_cast<int32_t>(p)) h = (h + 1) & (kSlots - 1);
      slot_pixel[h] = static_cast<int32_t>(p);
      slot_index[h] = i;
    }
  }
  // Valid only at 8 bits, as the slot vectors are empty otherwise.
  auto index_of = [&](Pixel p) {
    for (int h = hash(p); slot_pixel[h] != -1; h = (h + 1) & (kSlots - 1))
      if (slot_pixel[h] == static_cast<int32_t>(p)) return slot_index[h];
    return nearest_palette_index(color_of(p));
  };
  for (int y = 0; y < h; ++y) {
    const Pixel* src = s.row(y);
    uint8_t* dst = pix + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      Pixel p = src[x] & 0x00FFFFFF;
      if (bits == 24) {
        dst[3 * x] = p & 0xFF;
        dst[3 * x + 1] = (p >> 8) & 0xFF;
        dst[3 * x + 2] = (p >> 16) & 0xFF;
      } else if (bits == 8) {
        if (p != last) {
          last = p;
          last_index = index_of(p);
        }
        dst[x] = static_cast<uint8_t>(last_index);
      } else if (p != 0) {
        // Any colour but black sets its bit and so turns white: x = 10 sets 0x20 in byte 1.
        dst[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      }
    }
  }
  return out;
}

}  // namespace zintar::platform::gdi
