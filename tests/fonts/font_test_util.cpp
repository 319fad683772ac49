/*
 * Reduces glyphs and rendered texts to values that compare easily: ink counts, point lists and a
 * textual PGM picture. matches_reference turns the mask into text with to_pgm and compares it with
 * the stored file as one string, so a change to the layout that to_pgm writes invalidates the
 * stored pictures. Nothing is kept between calls except the files on disk.
 */
#include "tests/fonts/font_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/cp1252.h"

namespace zintar::platform::font::testing {

std::string cp1252(const char* utf8) {
  std::string out;
  utf8_to_cp1252(utf8, out);
  return out;
}

int ink(const Glyph& g) {
  int n = 0;
  for (uint8_t v : g.mask) n += v != 0;
  return n;
}

std::vector<std::pair<int, int>> ink_points(const Glyph& g) {
  // Points come out row by row from the top, so a caller comparing them with a list in another
  // order has to sort both.
  std::vector<std::pair<int, int>> pts;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.mask[static_cast<size_t>(y) * g.width + x]) pts.emplace_back(g.left + x, g.top + y);
  return pts;
}

bool ink_at(const Glyph& g, int x, int y) {
  if (x < 0 || y < 0 || x >= g.width || y >= g.height) return false;
  return g.mask[static_cast<size_t>(y) * g.width + x] != 0;
}

std::string to_pgm(const TextMask& m) {
  std::ostringstream os;
  os << "P2\n" << m.width << ' ' << m.height << "\n2\n";
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const uint8_t v = m.mask[static_cast<size_t>(y) * m.width + x];
      // PGM counts 0 as black and the header's maximum, 2, as white, so the mask values 2, 1, 0
      // become 0, 1, 2.
      os << (x ? " " : "") << (v == 2 ? 0 : v == 1 ? 1 : 2);
    }
    os << '\n';
  }
  return os.str();
}

::testing::AssertionResult matches_reference(const TextMask& m, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string actual = to_pgm(m);
  const fs::path ref = fs::path(FONT_REFERENCE_DIR) / (name + ".pgm");
  const char* update = std::getenv("ZINTAR_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(ref, std::ios::binary) << actual;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(ref, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  // Reading through rdbuf() leaves the state of in alone, so in still tells only whether the file
  // could be opened.
  if (in && expected.str() == actual) return ::testing::AssertionSuccess();
  fs::create_directories(FONT_ACTUAL_DIR);
  const fs::path out = fs::path(FONT_ACTUAL_DIR) / (name + ".pgm");
  std::ofstream(out, std::ios::binary) << actual;
  return ::testing::AssertionFailure() << "rendering differs from " << ref << " (" << (in ? "mismatch" : "missing")
                                       << "); written to " << out;
}

}  // namespace zintar::platform::font::testing
