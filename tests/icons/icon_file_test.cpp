// The icon reader over icon files made by icotool and executables built around their images:
// which icon a file holds at each index, which image of it is chosen, its pixels and mask,
// and damaged files giving no icon, whatever part of them is cut off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/icon_count.h"
#include "platform/user/icon_file.h"
#include "platform/user/icon_image.h"
#include "tests/icons/icon_fixtures.h"

namespace zintar::test {
namespace {

namespace user = platform::user;

// Empty when the icon shows the picture pixel for pixel (transparent where it is).
std::string differences(const user::IconImage& icon, const Picture& want) {
  if (icon.width != want.width || icon.height != want.height)
    return "size " + std::to_string(icon.width) + "x" + std::to_string(icon.height) + " instead of " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      size_t i = static_cast<size_t>(y) * icon.width + x;
      int64_t got = icon.mode[i] == user::IconImage::Opaque ? int64_t{icon.colour[i]}
                    : icon.mode[i] == user::IconImage::Transparent ? -1
                                                                   : -2;  // inverting
      if (got != want.at(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(got) + " instead of " +
               std::to_string(want.at(x, y));
    }
  return "";
}

struct Case {
  const char* file;
  int count;         // what the icon count answers
  int index;
  const char* shows;  // the picture icon `index` shows; nullptr: there is none
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.file << " #" << c.index; }

const Case kCases[] = {
    // An icon file is one icon; of its images the one closest to 32 x 32 is drawn.
    {"TWO.ICO", 1, 0, "face32.png"},
    {"TWO.ICO", 1, 1, nullptr},
    {"SIZES.ICO", 1, 0, "face32.png"},
    // Each depth icotool writes, with its mask; and a PNG entry.
    {"D1.ICO", 1, 0, "mono32.png"},
    {"D4.ICO", 1, 0, "face32.png"},
    {"D8.ICO", 1, 0, "check32.png"},
    {"D24.ICO", 1, 0, "face32.png"},
    {"D32.ICO", 1, 0, "many32.png"},
    {"PNG.ICO", 1, 0, "face32.png"},
    // Executables: icon n is their icon group n, in the order of their resource tables.
    {"ICONS16.EXE", 2, 0, "face32.png"},
    {"ICONS16.EXE", 2, 1, "check32.png"},
    {"ICONS16.EXE", 2, 2, nullptr},
    {"ICONS32.EXE", 2, 0, "face32.png"},
    {"ICONS32.EXE", 2, 1, "check32.png"},
    {"ICONS32.EXE", 2, 2, nullptr},
    {"ICONS32.EXE", 2, -1, nullptr},
    {"ICONS64.EXE", 2, 0, "face32.png"},
    {"ICONS64.EXE", 2, 1, "check32.png"},
    // Damaged: the chosen image cut short; every image's offset beyond the end.
    {"CUT.ICO", 1, 0, nullptr},
    {"PAST.ICO", 1, 0, nullptr},
    // Not an icon file.
    {"face32.png", 0, 0, nullptr},
};

class IconFile : public ::testing::TestWithParam<Case> {};

TEST_P(IconFile, HoldsItsIconsAndNoMore) {
  const Case& c = GetParam();
  std::string bytes = icon_fixture(c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  EXPECT_EQ(user::count_icons(bytes), c.count);
  user::IconImage icon;
  bool got = user::extract_icon(bytes, c.index, icon);
  ASSERT_EQ(got, c.shows != nullptr);
  if (c.shows) {
    EXPECT_EQ(differences(icon, picture(c.shows)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IconFile, ::testing::ValuesIn(kCases));

// Cut off anywhere, a file gives either no icon or the very icon the whole file gives (when
// only padding was cut); the sanitizer build sees that no read goes beyond the cut.
TEST(IconFile, ACutFileGivesNoIconOrTheWholeOne) {
  for (const char* name : {"TWO.ICO", "D32.ICO", "PNG.ICO", "ICONS16.EXE", "ICONS32.EXE"}) {
    std::string whole = icon_fixture(name);
    int count = user::count_icons(whole);
    for (int index = 0; index < count; ++index) {
      user::IconImage full;
      ASSERT_TRUE(user::extract_icon(whole, index, full)) << name;
      for (size_t n = 0; n < whole.size(); n += 5) {
        user::IconImage part;
        if (!user::extract_icon(std::string_view(whole).substr(0, n), index, part)) continue;
        EXPECT_EQ(part.colour, full.colour) << name << " cut at " << n;
        EXPECT_EQ(part.mode, full.mode) << name << " cut at " << n;
      }
    }
  }
}

// Of an icon's images the one closest to 32 x 32 pixels, then to 16 colours, fewer before
// more.
TEST(IconFile, ChoosesTheImageClosestTo32By32In16Colours) {
  struct Choice {
    std::vector<user::IconImageEntry> images;
    int chosen;
  };
  auto e = [](int w, int h, int bits) { return user::IconImageEntry{w, h, bits, {}}; };
  const Choice choices[] = {
      {{e(16, 16, 4), e(32, 32, 8), e(48, 48, 4)}, 1},
      {{e(32, 32, 32), e(32, 32, 4), e(32, 32, 1)}, 1},
      {{e(32, 32, 8), e(32, 32, 1)}, 1},
      {{e(32, 32, 24), e(32, 32, 8)}, 1},
      {{e(256, 256, 32), e(48, 48, 32)}, 1},
      {{e(16, 16, 1)}, 0},
      {{}, -1},
  };
  for (const Choice& c : choices) EXPECT_EQ(user::choose_icon_image(c.images), c.chosen);
}

// A pixel under the mask with a colour inverts what lies below; a black one leaves it.
TEST(IconImage, MaskedColouredPixelsInvert) {
  // A 2 x 1 picture of 24 bits: white, then red; the mask covers both pixels.
  std::string dib(40, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  dib[12] = 1;
  dib[14] = 24;
  dib += std::string("\xFF\xFF\xFF\x00\x00\xFF\x00\x00", 8);  // the row, padded to 8 bytes
  dib += std::string("\xC0\x00\x00\x00", 4);                  // the mask row
  user::IconImage icon;
  ASSERT_TRUE(user::decode_icon_image(dib, icon));
  ASSERT_EQ(icon.mode.size(), 2u);
  EXPECT_EQ(icon.mode[0], user::IconImage::Invert);
  EXPECT_EQ(icon.colour[1], 0xFF0000u);
  EXPECT_EQ(icon.mode[1], user::IconImage::Invert);
  // Without the mask's bits both pixels are opaque; with a black pixel under the mask it is
  // transparent.
  dib[dib.size() - 4] = 0;
  ASSERT_TRUE(user::decode_icon_image(dib, icon));
  EXPECT_EQ(icon.mode[0], user::IconImage::Opaque);
  dib[40] = dib[41] = dib[42] = 0;
  dib[dib.size() - 4] = static_cast<char>(0x80);
  ASSERT_TRUE(user::decode_icon_image(dib, icon));
  EXPECT_EQ(icon.mode[0], user::IconImage::Transparent);
  // One byte short of its mask, the picture is damaged.
  EXPECT_FALSE(user::decode_icon_image(std::string_view(dib).substr(0, dib.size() - 1), icon));
}

// Drawn on a memory bitmap: opaque pixels take their colour, transparent ones leave the
// background, inverting ones turn it by their colour.
TEST(IconImage, DrawsEachPixelByItsMode) {
  namespace gdi = platform::gdi;
  platform::Handle bitmap = gdi::create_bitmap(4, 1, 24);
  platform::Handle dc = gdi::create_compatible_dc(0);
  gdi::select_object(dc, bitmap);
  constexpr gdi::ColorRef kBackground = gdi::rgb(0x12, 0x34, 0x56);
  for (int x = 0; x < 4; ++x) gdi::set_pixel(dc, x, 0, kBackground);
  user::IconImage icon;
  icon.width = 3;
  icon.height = 1;
  icon.colour = {0xFF0000, 0x00FF00, 0xFFFFFF};
  icon.mode = {user::IconImage::Opaque, user::IconImage::Transparent, user::IconImage::Invert};
  ASSERT_TRUE(user::draw_icon_image(dc, 1, 0, icon));
  EXPECT_EQ(gdi::get_pixel(dc, 0, 0), kBackground);
  EXPECT_EQ(gdi::get_pixel(dc, 1, 0), gdi::rgb(0xFF, 0, 0));
  EXPECT_EQ(gdi::get_pixel(dc, 2, 0), kBackground);
  EXPECT_EQ(gdi::get_pixel(dc, 3, 0), gdi::rgb(0xFF - 0x12, 0xFF - 0x34, 0xFF - 0x56));
  // A context that is gone draws nothing and says so.
  gdi::delete_dc(dc);
  EXPECT_FALSE(user::draw_icon_image(dc, 1, 0, icon));
  gdi::delete_object(bitmap);
}

}  // namespace
}  // namespace zintar::test
