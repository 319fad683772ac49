// Counting and taking out the icons of an icon file or a 16- or 32-bit executable over any
// bytes: the readers stay inside the bytes (the sanitizers see every read) and answer a count
// the file's entries really hold (every counted icon has its entry of 8 bytes or more in the
// file), never a negative one; an icon is taken out only for an index below the count, and
// then has a size within the icon limits and a pixel for every place.
#include <cstdint>
#include <string_view>

#include "platform/user/icon_count.h"
#include "platform/user/icon_image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace user = zintar::platform::user;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int n = user::count_icons(bytes);
  ZINTAR_FUZZ_CHECK(n >= 0);
  ZINTAR_FUZZ_CHECK(n <= 1 || static_cast<size_t>(n) <= size / 8);
  ZINTAR_FUZZ_CHECK(n == user::count_icons(bytes));
  // The first icons, the last counted one and those just beyond the count.
  for (int index : {0, 1, 2, n - 1, n, n + 1, 0x7FFF}) {
    if (index < 0) continue;
    user::IconImage icon;
    bool got = user::extract_icon(bytes, index, icon);
    ZINTAR_FUZZ_CHECK(!got || index < n);
    if (!got) continue;
    ZINTAR_FUZZ_CHECK(icon.width > 0 && icon.width <= user::kMaxIconSide);
    ZINTAR_FUZZ_CHECK(icon.height > 0 && icon.height <= user::kMaxIconSide);
    ZINTAR_FUZZ_CHECK(icon.colour.size() == static_cast<size_t>(icon.width) * icon.height);
    ZINTAR_FUZZ_CHECK(icon.mode.size() == icon.colour.size());
  }
  return 0;
}
