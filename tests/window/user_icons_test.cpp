// Icon pictures: drawn pixel for pixel with the transparent ones left alone, and icon
// handles that only ever give back the picture of a live icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/icon_draw.h"

namespace zintar::platform::user {
namespace {

// Row 0: the 16 colours, then transparent; the rest transparent but one red pixel at 31,31.
std::string test_pixels() {
  std::string p(kIconSize * kIconSize, static_cast<char>(kIconTransparent));
  for (int i = 0; i < 16; ++i) p[i] = static_cast<char>(i);
  p[kIconSize * kIconSize - 1] = 9;
  return p;
}

TEST(IconPicture, OpaquePixelsTakeTheirColourAndTransparentOnesKeepTheGround) {
  std::string pixels = test_pixels();
  IconTemplate icon{"T", 0, pixels.c_str()};
  auto s = std::make_shared<gdi::Surface>(40, 40, gdi::rgb(1, 2, 3));
  Handle dc = gdi::create_surface_dc(s);
  ASSERT_TRUE(draw_icon(dc, 4, 4, icon));
  auto ground = s->at(0, 0);
  EXPECT_NE(s->at(4, 4), ground);                      // black
  EXPECT_NE(s->at(4 + 15, 4), ground);                 // white
  EXPECT_NE(s->at(4 + 9, 4), s->at(4 + 1, 4));         // red is not dark red
  EXPECT_EQ(s->at(4 + 16, 4), ground);                 // transparent
  EXPECT_EQ(s->at(4 + 5, 4 + 5), ground);
  EXPECT_EQ(s->at(4 + 31, 4 + 31), s->at(4 + 9, 4));   // the last pixel, red
  EXPECT_EQ(s->at(4 + 32, 4 + 31), ground);            // nothing past the icon
  // Drawing partly outside the surface clips instead of writing past it.
  EXPECT_TRUE(draw_icon(dc, 30, 30, icon));
  EXPECT_EQ(s->at(39, 39), ground);
  // Wholly outside is drawn too (nothing lands); only a context that is none fails.
  auto before = *s;
  EXPECT_TRUE(draw_icon(dc, 100, 5, icon));
  EXPECT_TRUE(draw_icon(dc, -40, -40, icon));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(s->at(x, y), before.at(x, y)) << x << "," << y;
  gdi::delete_dc(dc);
  EXPECT_FALSE(draw_icon(dc, 4, 4, icon));
  IconTemplate no_picture{"N", 0, nullptr};
  Handle dc2 = gdi::create_surface_dc(s);
  EXPECT_FALSE(draw_icon(dc2, 4, 4, no_picture));
  gdi::delete_dc(dc2);
}

TEST(IconHandles, OnlyALiveIconHandleGivesItsPicture) {
  std::string pixels = test_pixels();
  IconTemplate icon{"T", 0, pixels.c_str()};
  EXPECT_EQ(create_icon(nullptr), 0);
  Handle h = create_icon(&icon);
  ASSERT_NE(h, 0);
  EXPECT_EQ(icon_picture(h), &icon);
  // Made-up numbers and handles of other objects are no icons.
  for (int made_up : {0, 1, 0x00FF, 0xFFFF}) EXPECT_EQ(icon_picture(static_cast<Handle>(made_up)), nullptr) << made_up;
  Handle pen = gdi::create_pen(0, 1, 0);
  EXPECT_EQ(icon_picture(pen), nullptr);
  gdi::delete_object(pen);
  destroy_icon(h);
  EXPECT_EQ(icon_picture(h), nullptr);
  destroy_icon(h);  // twice is harmless
}

TEST(SystemIcons, AreFoundByNumberOnceGiven) {
  std::string pixels = test_pixels();
  IconTemplate icons[] = {{"APPLICATION", 32512, pixels.c_str()}, {"HAND", 32513, pixels.c_str()}};
  set_system_icons(icons, 2);
  EXPECT_EQ(system_icon(32513), &icons[1]);
  EXPECT_EQ(system_icon(32517), nullptr);
  set_system_icons(nullptr, 0);
  EXPECT_EQ(system_icon(32512), nullptr);
}

}  // namespace
}  // namespace zintar::platform::user
