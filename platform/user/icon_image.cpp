/*
 * Turns the bytes of an icon image into two parallel arrays, a colour and a mode for each pixel,
 * and draws them on a device context. decode_icon_image looks at the first eight bytes to choose
 * between the PNG path and the bitmap path; extract_icon first picks one image from a file's icon
 * group and then takes the same route. Both paths reduce transparency to one mode per pixel, so
 * drawing blends nothing. The pixel loops have no bounds checks of their own: they rely on the
 * sizes tested before them.
 */
#include "platform/user/icon_image.h"

#include "platform/gdi/color.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/png_io.h"
#include "platform/user/icon_file.h"

namespace zintar::platform::user {
namespace {

// Put together byte by byte, so the data needs no alignment and is read as little-endian on any
// host.
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool decode_png(const uint8_t* data, size_t size, IconImage& out) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!gdi::decode_png_rgba(data, size, kMaxIconSide, w, h, rgba)) return false;
  size_t n = static_cast<size_t>(w) * h;
  out.width = w;
  out.height = h;
  out.colour.resize(n);
  out.mode.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = rgba.data() + 4 * i;
    out.colour[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    // Alpha is cut at half: 127 gives Transparent, 128 gives Opaque.
    out.mode[i] = p[3] >= 128 ? IconImage::Opaque : IconImage::Transparent;
  }
  return true;
}

// A bitmap with a 40-byte (or longer) information header whose height counts the picture
// and its mask, then the colour table, the picture's rows and the mask's rows, bottom row
// first, each row padded to four bytes.
bool decode_dib(const uint8_t* data, size_t size, IconImage& out) {
  if (size < 40) return false;
  uint32_t header = u32(data);
  // The header states its own length and the colour table starts right after it, so that length
  // must lie within the data.
  if (header < 40 || header > size) return false;
  int32_t width = static_cast<int32_t>(u32(data + 4));
  int32_t both = static_cast<int32_t>(u32(data + 8));
  uint16_t planes = u16(data + 12), bits = u16(data + 14);
  uint32_t compression = u32(data + 16), used = u32(data + 32);
  if (planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // A height field of 64 means 32 rows of picture and 32 of mask. Negative heights, which mark
  // top-down bitmaps, are refused here too.
  if (width <= 0 || width > kMaxIconSide || both <= 1 || both > 2 * kMaxIconSide) return false;
  int w = width, h = both / 2;

  uint64_t table = 0;
  if (bits <= 8) {
    uint64_t full = uint64_t{1} << bits;
    if (used > full) return false;
    // A count of 0 means the full table: 2, 16 or 256 entries.
    table = used ? used : full;
  } else if (used <= 256) {
    table = used;  // an optional table of a true-colour picture, not needed
  } else {
    return false;
  }
  // Rows are rounded up to whole 32-bit units: 33 pixels of 1 bit take 8 bytes, 3 pixels of 24
  // bits take 12.
  uint64_t xor_stride = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
  uint64_t and_stride = (static_cast<uint64_t>(w) + 31) / 32 * 4;
  uint64_t pixels_at = header + 4 * table;
  uint64_t mask_at = pixels_at + xor_stride * h;
  // A 32-bit picture may come without its mask: its alpha channel tells what is opaque.
  bool has_mask = mask_at + and_stride * h <= size;
  // mask_at is also the end of the picture's rows, so this one test covers the colour table and
  // every picture row read below.
  if (mask_at > size || (!has_mask && bits != 32)) return false;

  const uint8_t* palette = data + header;
  auto colour_at = [&](const uint8_t* row, int x) -> uint32_t {
    uint32_t index;
    switch (bits) {
      // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
      case 1: index = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
      case 4: index = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4); break;
      case 8: index = row[x]; break;
      default: {
        const uint8_t* p = row + static_cast<size_t>(x) * (bits / 8);
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
      }
    }
    // A table may hold fewer colours than the bits can count; an index beyond it reads as black.
    if (index >= table) return 0;
    const uint8_t* e = palette + 4 * index;
    return static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[0];
  };
  // Alpha counts only when some pixel has any: older 32-bit pictures leave it all 0.
  bool alpha = false;
  if (bits == 32)
    for (int r = 0; r < h && !alpha; ++r) {
      const uint8_t* row = data + pixels_at + xor_stride * r;
      for (int x = 0; x < w; ++x)
        if (row[4 * x + 3]) {
          alpha = true;
          break;
        }
    }
  // With neither alpha nor mask nothing tells what is opaque. This also ensures that the mask
  // pointer is not null where the loop below reads it.
  if (bits == 32 && !alpha && !has_mask) return false;

  size_t n = static_cast<size_t>(w) * h;
  out.width = w;
  out.height = h;
  out.colour.assign(n, 0);
  out.mode.assign(n, IconImage::Transparent);
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = data + pixels_at + xor_stride * r;
    const uint8_t* mask = has_mask ? data + mask_at + and_stride * r : nullptr;
    // With h = 32, stored row 0 becomes picture row 31.
    size_t y = static_cast<size_t>(h - 1 - r);
    for (int x = 0; x < w; ++x) {
      size_t i = y * w + x;
      uint32_t c = colour_at(row, x);
      out.colour[i] = c;
      // Once alpha counts, the mask is ignored even when there is one.
      if (alpha) {
        out.mode[i] = row[4 * x + 3] >= 128 ? IconImage::Opaque : IconImage::Transparent;
        continue;
      }
      bool masked = (mask[x >> 3] >> (7 - (x & 7))) & 1;
      out.mode[i] = !masked ? IconImage::Opaque : c ? IconImage::Invert : IconImage::Transparent;
    }
  }
  return true;
}

}  // namespace

bool decode_icon_image(std::string_view data, IconImage& out) {
  out = IconImage{};
  const auto* p = reinterpret_cast<const uint8_t*>(data.data());
  bool ok = data.size() >= 8 && data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)
                ? decode_png(p, data.size(), out)
                : decode_dib(p, data.size(), out);
  // A decoder may fail after filling part of the image; the caller gets an empty one instead.
  if (!ok) out = IconImage{};
  return ok;
}

bool extract_icon(std::string_view file, int index, IconImage& out) {
  out = IconImage{};
  std::vector<IconImageEntry> images;
  if (!icon_group_images(file, index, images)) return false;
  int chosen = choose_icon_image(images);
  return chosen >= 0 && decode_icon_image(images[static_cast<size_t>(chosen)].data, out);
}

bool draw_icon_image(Handle dc, int x, int y, const IconImage& image) {
  if (!gdi::is_dc(dc) || image.width <= 0 || image.height <= 0) return false;
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col) {
      size_t i = static_cast<size_t>(row) * image.width + col;
      switch (image.mode[i]) {
        case IconImage::Transparent: break;
        case IconImage::Opaque: gdi::set_pixel(dc, x + col, y + row, gdi::color_of(image.colour[i])); break;
        case IconImage::Invert: {
          gdi::ColorRef below = gdi::get_pixel(dc, x + col, y + row);
          // A pixel that cannot be read is left as it is. Inverting is an exclusive or of the two
          // colours: 0xFFFFFF over 0x123456 gives 0xEDCBA9.
          if (below != gdi::kInvalidColor)
            gdi::set_pixel(dc, x + col, y + row, gdi::color_of(gdi::pixel_of(below) ^ image.colour[i]));
          break;
        }
      }
    }
  return true;
}

}  // namespace zintar::platform::user
