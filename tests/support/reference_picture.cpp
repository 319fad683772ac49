/*
 * Writes or loads the reference, compares sizes before colours, and saves the rendered picture
 * only on a mismatch, so that the failure message can point to both files.
 */
#include "tests/support/reference_picture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/gdi/png_io.h"

namespace zintar::test {

::testing::AssertionResult matches_reference(const platform::gdi::Surface& got, const std::string& name,
                                             const ReferenceDirs& dirs) {
  namespace fs = std::filesystem;
  const fs::path ref = fs::path(dirs.reference) / (name + ".png");
  const char* update = std::getenv("ZINTAR_UPDATE_REFERENCES");
  // Only the exact value "1" writes; "0" or "true" still compares.
  if (update && std::string(update) == "1") {
    fs::create_directories(ref.parent_path());
    if (!platform::gdi::write_png(ref.string(), got)) return ::testing::AssertionFailure() << "cannot write " << ref;
    return ::testing::AssertionSuccess() << "wrote " << ref;
  }
  platform::gdi::Surface want;
  if (!platform::gdi::read_png(ref.string(), want)) return ::testing::AssertionFailure() << "no reference " << ref;
  int differ = 0, fx = -1, fy = -1;
  if (want.width() == got.width() && want.height() == got.height()) {
    // The mask drops the top eight bits, so 0xFF102030 equals 0x00102030. The count goes up on
    // every mismatch, but only the first, in row order, sets fx and fy.
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x)
        if ((got.at(x, y) & 0xFFFFFF) != (want.at(x, y) & 0xFFFFFF) && differ++ == 0) {
          fx = x;
          fy = y;
        }
    if (differ == 0) return ::testing::AssertionSuccess();
  }
  fs::create_directories(dirs.actual);
  const fs::path actual = fs::path(dirs.actual) / (name + ".png");
  platform::gdi::write_png(actual.string(), got);
  auto r = ::testing::AssertionFailure() << "the picture differs from " << ref << " (";
  // Here a zero count means the sizes differ, as equal sizes without a mismatch have already
  // returned.
  if (differ) r << differ << " pixels, the first at " << fx << "," << fy;
  else r << "size " << got.width() << "x" << got.height() << " instead of " << want.width() << "x" << want.height();
  return r << "); it is in " << actual;
}

}  // namespace zintar::test
