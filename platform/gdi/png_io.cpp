/*
 * Moves pictures between surfaces and PNG data through libpng. The two file functions go row by
 * row with its classic interface, where an error inside the library jumps back to the setjmp
 * point; each exit after that frees the structs by hand, while the FILE closes itself. The memory
 * decoder uses the simplified interface, which reports errors by return value and needs no jump.
 */
#include "platform/gdi/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zintar::platform::gdi {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};

// The message is optional: with a null `error` the caller learns only true or false.
void fail(std::string* error, const std::string& what) {
  if (error) *error = what;
}

}  // namespace

bool write_png(const std::string& path, const Surface& s, std::string* error) {
  // Tested before fopen, since mode "wb" would already have emptied an existing file.
  if (s.width() <= 0 || s.height() <= 0) {
    fail(error, "empty picture");
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    fail(error, "cannot write " + path);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The info struct can fail alone, and then png still has to be freed; the destroy call accepts
  // null pointers.
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    fail(error, "out of memory");
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(s.width()) * 3);
  // An error in the libpng calls below lands here with a nonzero value. Rows written by then stay
  // in the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fail(error, "cannot write " + path);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width()), static_cast<png_uint_32>(s.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.height(); ++y) {
    const Pixel* p = s.row(y);
    for (int x = 0; x < s.width(); ++x) {
      // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 becomes
      // the bytes 33 66 99.
      row[3 * x] = static_cast<png_byte>((p[x] >> 16) & 0xFF);
      row[3 * x + 1] = static_cast<png_byte>((p[x] >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<png_byte>(p[x] & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool read_png(const std::string& path, Surface& out, std::string* error) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    fail(error, "cannot read " + path);
    return false;
  }
  png_byte sig[8];
  if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    fail(error, path + " is not a PNG file");
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(error, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(error, "cannot read " + path);
    return false;
  }
  png_init_io(png, f.get());
  // The signature check has consumed these bytes, so libpng must not look for them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (depth < 8 && type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  // Three-channel rows gain a fourth byte and rows with alpha keep theirs, so the loop below can
  // step four bytes a pixel.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // Refused before `out` is resized; the limit also keeps a row within 16384 * 4 = 65536 bytes.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(error, path + ": unusual size");
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(w) * 4);
  // From here on a failure leaves `out` with the new size and perhaps only some rows filled.
  out.resize(static_cast<int>(w), static_cast<int>(h));
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    Pixel* p = out.row(static_cast<int>(y));
    for (png_uint_32 x = 0; x < w; ++x)
      p[x] = (static_cast<Pixel>(row[4 * x]) << 16) | (static_cast<Pixel>(row[4 * x + 1]) << 8) | row[4 * x + 2];
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool decode_png_rgba(const uint8_t* data, size_t size, int max_side, int& width, int& height,
                     std::vector<uint8_t>& rgba) {
  width = height = 0;
  rgba.clear();
  // The size test comes first because the signature comparison reads eight bytes.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(max_side) ||
      image.height > static_cast<png_uint_32>(max_side)) {
    png_image_free(&image);
    return false;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 16 x 16 pixels need 1024 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  png_image_free(&image);
  return true;
}

}  // namespace zintar::platform::gdi
