// The icon fixtures of tests/icons/make_icon_fixtures.py, made once per test program in a
// fresh directory (icotool makes the icon files from the pictures the script draws), and the
// pictures read back as the pixels an icon must show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "tests/support/run.h"

namespace zintar::test {

inline const std::string& icon_fixtures() {
  static const std::string dir = [] {
    std::string d = make_temp_dir("icon-fixtures");
    RunResult r = run_command({"/usr/bin/python3", std::string(ZINTAR_SOURCE_DIR) + "/tests/icons/make_icon_fixtures.py", d});
    EXPECT_EQ(r.exit_code, 0) << "the icon fixtures could not be made (python3-pil and icoutils):\n" << r.err;
    return d;
  }();
  return dir;
}

inline std::string icon_fixture(const std::string& name) { return read_file(icon_fixtures() + "/" + name); }

// A picture of the fixtures: 0x00RRGGBB for each opaque pixel (alpha at least half), -1 for
// a transparent one; top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<int64_t> pixels;
  int64_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Picture picture(const std::string& png_name) {
  std::string bytes = icon_fixture(png_name);
  Picture p;
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(platform::gdi::decode_png_rgba(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1024,
                                             p.width, p.height, rgba))
      << png_name;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    p.pixels.push_back(rgba[i + 3] >= 128 ? (int64_t{rgba[i]} << 16 | int64_t{rgba[i + 1]} << 8 | rgba[i + 2]) : -1);
  return p;
}

}  // namespace zintar::test
