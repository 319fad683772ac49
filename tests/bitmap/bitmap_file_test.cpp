// Loading and saving BMP files through the DOS file service with a host that fails on
// purpose: a save that cannot be completed (a short write, a refused rename) reports failure
// and leaves the old file and no temporary file behind; a read error loads nothing.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/gdi/bmp_format.h"
#include "platform/gdi/gdi.h"
#include "tests/dos/dos_fixture.h"
#include "ui/bitmap/bitmap_file.h"
#include "ui/bitmap/bitmap_state.h"

namespace zintar::platform::dos::test {
namespace {

namespace bitmap = ui::bitmap;

class BitmapFile : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    bm_ = gdi::create_bitmap(50, 40, 24);
    auto s = gdi::bitmap_surface(bm_);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) s->row(y)[x] = static_cast<gdi::Pixel>(x * 5 << 16 | y * 6 << 8 | (x ^ y));
  }
  void TearDown() override {
    gdi::delete_object(bm_);
    DosTest::TearDown();
  }
  Handle bm_ = 0;
};

TEST_F(BitmapFile, SavedFileLoadsBackWithItsPixels) {
  ASSERT_TRUE(bitmap::save_bitmap_file("C:\\BILD.BMP", bm_));
  EXPECT_FALSE(exists("c/BILD.BMP.$$$"));
  Handle back = bitmap::load_bitmap_file("C:\\BILD.BMP", {});
  ASSERT_NE(back, 0);
  EXPECT_EQ(gdi::bitmap_surface(back)->data()[0], gdi::bitmap_surface(bm_)->data()[0]);
  EXPECT_TRUE(std::equal(gdi::bitmap_surface(back)->data(), gdi::bitmap_surface(back)->data() + 50 * 40,
                         gdi::bitmap_surface(bm_)->data()));
  EXPECT_EQ(bitmap::bitmap_state().last_width, 50);
  EXPECT_EQ(bitmap::bitmap_state().last_height, 40);
  EXPECT_EQ(bitmap::bitmap_state().last_colours, 1 << 24);
  gdi::delete_object(back);
}

TEST_F(BitmapFile, FailedSaveKeepsTheOldFile) {
  struct Case {
    const char* what;
    long write_budget;
    int rename_error;
  };
  for (Case c : {Case{"nothing written", 0, 0}, Case{"a short write in the header", 20, 0},
                 Case{"a short write in the pixels", 3000, 0}, Case{"the rename refused", -1, EIO}}) {
    put("c/ALT.BMP", "old picture");
    fail_.write_budget = c.write_budget;
    fail_.rename_error = c.rename_error;
    EXPECT_FALSE(bitmap::save_bitmap_file("C:\\ALT.BMP", bm_)) << c.what;
    fail_.write_budget = -1;
    fail_.rename_error = 0;
    EXPECT_EQ(get("c/ALT.BMP"), "old picture") << c.what;
    EXPECT_FALSE(exists("c/ALT.BMP.$$$")) << c.what;
  }
}

TEST_F(BitmapFile, ReadErrorLoadsNothing) {
  ASSERT_TRUE(bitmap::save_bitmap_file("C:\\BILD.BMP", bm_));
  fail_.read_error = EIO;
  EXPECT_EQ(bitmap::load_bitmap_file("C:\\BILD.BMP", {}), 0);
  fail_.read_error = 0;
  EXPECT_EQ(bitmap::load_bitmap_file("C:\\FEHLT.BMP", {}), 0);
  EXPECT_EQ(bitmap::load_bitmap_file("C:\\", {}), 0);
}

}  // namespace
}  // namespace zintar::platform::dos::test
