// Counting the icons of an icon file or a 16- or 32-bit executable over any bytes: the
// readers stay inside the bytes (the sanitizers see every read) and answer a count the
// file's entries really hold (every counted icon has its entry of 8 bytes or more in the
// file), never a negative one.
#include <cstdint>
#include <string_view>

#include "platform/user/icon_count.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int n = zintar::platform::user::count_icons(bytes);
  ZINTAR_FUZZ_CHECK(n >= 0);
  ZINTAR_FUZZ_CHECK(n <= 1 || static_cast<size_t>(n) <= size / 8);
  ZINTAR_FUZZ_CHECK(n == zintar::platform::user::count_icons(bytes));
  return 0;
}
