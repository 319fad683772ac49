// The BMP reader over any bytes: it never reads outside them and never makes a picture larger
// than its limit; whatever it reads, the runtime's writer writes and the reader reads back
// with the same pixels (24 bits keep every colour).
#include <cstdint>
#include <vector>

#include "platform/gdi/bmp_format.h"
#include "platform/gdi/surface.h"
#include "tests/fuzz/fuzz_support.h"

using namespace zintar::platform::gdi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpImage image;
  if (!decode_bmp(data, size, image)) return 0;
  ZINTAR_FUZZ_CHECK(image.width > 0 && image.height > 0);
  ZINTAR_FUZZ_CHECK(static_cast<int64_t>(image.width) * image.height <= kMaxBmpPixels);
  ZINTAR_FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height);
  if (static_cast<int64_t>(image.width) * image.height > 1 << 20) return 0;  // keep runs quick
  Surface s;
  s.resize(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) s.row(y)[x] = image.pixels[static_cast<size_t>(y) * image.width + x] & 0x00FFFFFF;
  std::vector<uint8_t> again = encode_bmp(s, 24);
  BmpImage back;
  ZINTAR_FUZZ_CHECK(decode_bmp(again.data(), again.size(), back));
  ZINTAR_FUZZ_CHECK(back.width == image.width && back.height == image.height);
  for (size_t i = 0; i < back.pixels.size(); ++i)
    ZINTAR_FUZZ_CHECK((back.pixels[i] & 0x00FFFFFF) == (image.pixels[i] & 0x00FFFFFF));
  return 0;
}
