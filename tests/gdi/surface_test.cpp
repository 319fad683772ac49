// Surfaces that are one colour all over keep no pixels until their pixels are used: whatever
// is done to them, they must read back exactly as if the pixels had been made at once.
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

namespace zintar::platform::gdi {
namespace {

// Every pixel of `s`, row by row, through at() and through row() alike.
std::vector<Pixel> pixels_of(const Surface& s) {
  std::vector<Pixel> v;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      EXPECT_EQ(s.at(x, y), s.row(y)[x]) << x << "," << y;
      v.push_back(s.at(x, y));
    }
  return v;
}

std::vector<Pixel> filled(int n, Pixel p) { return std::vector<Pixel>(static_cast<size_t>(n), p); }

TEST(LazySurface, ReadsBackAsIfItsPixelsWereMadeAtOnce) {
  Surface a(4, 3, 0x00123456);
  EXPECT_EQ(pixels_of(a), filled(12, 0x00123456));

  Surface b(4, 3, 0x00FF0000);
  b.resize(6, 2, 0x00FF0000);  // still one colour
  EXPECT_EQ(pixels_of(b), filled(12, 0x00FF0000));
  b.resize(7, 2, 0x000000FF);  // the new column in another colour
  std::vector<Pixel> want;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 7; ++x) want.push_back(x < 6 ? 0x00FF0000 : 0x000000FF);
  EXPECT_EQ(pixels_of(b), want);

  Surface c(3, 3, 0x00010101);
  c.row(1)[1] = 0x00ABCDEF;  // drawn on: the other pixels keep the colour
  Surface copy = c;
  c.resize(2, 2, 0);
  EXPECT_EQ(pixels_of(c), (std::vector<Pixel>{0x00010101, 0x00010101, 0x00010101, 0x00ABCDEF}));
  EXPECT_EQ(copy.at(1, 1), 0x00ABCDEFu);
  EXPECT_EQ(copy.at(2, 2), 0x00010101u);

  c.fill(0x00222222);
  EXPECT_EQ(pixels_of(c), filled(4, 0x00222222));
  Surface d(2, 2, 7);
  Surface d2 = d;  // a copy of a surface without pixels yet
  d2.data()[0] = 9;
  EXPECT_EQ(d.at(0, 0), 7u);
  EXPECT_EQ(pixels_of(d2), (std::vector<Pixel>{9, 7, 7, 7}));
}

}  // namespace
}  // namespace zintar::platform::gdi
