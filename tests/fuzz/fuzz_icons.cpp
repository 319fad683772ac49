// Counting the icons of an icon file or a 16- or 32-bit executable over any bytes: the
// readers stay inside the bytes (the sanitizers see every read) and answer a count the
// file's own tables could hold, never a negative one.
#include <cstdint>
#include <string_view>

#include "platform/user/icon_count.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int n = zintar::platform::user::count_icons(bytes);
  ZINTAR_FUZZ_CHECK(n >= 0);
  ZINTAR_FUZZ_CHECK(n <= 65535);
  ZINTAR_FUZZ_CHECK(n == zintar::platform::user::count_icons(bytes));
  return 0;
}
