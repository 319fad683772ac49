// PNG files: what is written reads back pixel for pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gdi/png_io.h"

namespace zintar::platform::gdi {
namespace {

// A file of this process in the temp directory: test processes run side by side.
std::string temp_file(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("zintar-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(Png, WritesAndReadsBackEveryPixel) {
  Surface s(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) s.row(y)[x] = static_cast<Pixel>((x * 37) << 16 | (y * 51) << 8 | ((x + y) * 13));
  std::string path = temp_file("png-test.png");
  ASSERT_TRUE(write_png(path, s));
  Surface back;
  ASSERT_TRUE(read_png(path, back));
  ASSERT_EQ(back.width(), 7);
  ASSERT_EQ(back.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.at(x, y), s.at(x, y));
  std::remove(path.c_str());
}

TEST(Png, RefusesWhatIsNotAPngAndUnwritablePlaces) {
  std::string path = temp_file("not-a-png.png");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("BM not a png", f);
  std::fclose(f);
  Surface s;
  std::string error;
  EXPECT_FALSE(read_png(path, s, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  EXPECT_FALSE(write_png("/nonexistent-dir/x.png", Surface(2, 2), &error));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zintar::platform::gdi
