// The cursors of resources/cursors.res: every one drawn on a contact sheet compared with a
// reference picture (tests/resources/reference/cursors.png; ZINTAR_UPDATE_REFERENCES=1
// rewrites it, after which a person looks at it), the two ways a cursor is drawn, and the
// picture the cursor command hands a real display.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tokens.h"
#include "platform/display/display.h"
#include "platform/gdi/png_io.h"
#include "platform/user/cursor_picture.h"
#include "resources/module_resources.h"
#include "tests/support/reference_picture.h"
#include "tests/support/runtime.h"
#include "ui/units.h"

namespace zintar::test {
namespace {

namespace user = platform::user;
namespace gdi = platform::gdi;

// The cursor numbers 0 to 11 of the cursor command, as resource numbers.
constexpr std::array<uint16_t, 12> kCursorIds = {32512, 32513, 32514, 32515, 32516, 32640,
                                                 32641, 32642, 32643, 32644, 32645, 1};

constexpr gdi::Pixel kLight = 0xFFFFFF, kStripe = 0xC0C0C0, kDark = 0x008080, kMark = 0xFF0000;

// One cell a cursor: the cursor as the screen shows it (inverting) and as a host's colour
// cursor (cursor_rgba laid over the ground), each on light ground with grey stripes and on
// dark ground. A red dot above and one left of each picture mark the hot spot's column and
// row. Everything is drawn twice as large, so that a person sees single pixels.
gdi::Surface contact_sheet() {
  constexpr int kPad = 4, kPic = user::kIconSize, kCell = 2 * (kPic + 2 * kPad), kCols = 4;
  const int rows = static_cast<int>((kCursorIds.size() + kCols - 1) / kCols);
  gdi::Surface small(kCols * kCell, rows * kCell, 0x808080);
  for (size_t i = 0; i < kCursorIds.size(); ++i) {
    const user::CursorTemplate* c = resources::find_cursor(kCursorIds[i]);
    if (!c) continue;
    int cx = static_cast<int>(i % kCols) * kCell, cy = static_cast<int>(i / kCols) * kCell;
    std::vector<uint8_t> rgba = user::cursor_rgba(*c);
    for (int band = 0; band < 2; ++band)      // 0: the screen's own drawing, 1: the host's picture
      for (int ground = 0; ground < 2; ++ground) {  // 0: light, 1: dark
        int ox = cx + ground * (kPic + 2 * kPad) + kPad, oy = cy + band * (kPic + 2 * kPad) + kPad;
        for (int y = 0; y < kPic; ++y)
          for (int x = 0; x < kPic; ++x)
            small.row(oy + y)[ox + x] = ground ? kDark : (y / 2) % 2 ? kStripe : kLight;
        if (band == 0) {
          user::paint_cursor(small, {ox, oy}, *c);
        } else {
          for (int y = 0; y < kPic; ++y)
            for (int x = 0; x < kPic; ++x) {
              const uint8_t* p = &rgba[(static_cast<size_t>(y) * kPic + x) * 4];
              if (p[3]) small.row(oy + y)[ox + x] = (gdi::Pixel{p[0]} << 16) | (gdi::Pixel{p[1]} << 8) | p[2];
            }
        }
        small.row(oy - 2)[ox + c->hot_x] = kMark;
        small.row(oy + c->hot_y)[ox - 2] = kMark;
      }
  }
  gdi::Surface sheet(small.width() * 2, small.height() * 2);
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) sheet.row(y)[x] = small.at(x / 2, y / 2);
  return sheet;
}

TEST(Cursors, ContactSheetMatchesTheReference) {
  for (uint16_t id : kCursorIds) ASSERT_NE(resources::find_cursor(id), nullptr) << "no cursor " << id;
  gdi::Surface sheet = contact_sheet();
  // Always written, for a person to look at the artwork.
  const std::string written = std::string(CURSOR_SHEET_DIR) + "/cursors.png";
  std::filesystem::create_directories(CURSOR_SHEET_DIR);
  ASSERT_TRUE(gdi::write_png(written, sheet)) << written;
  EXPECT_TRUE(matches_reference(sheet, "cursors", {CURSOR_REFERENCE_DIR, std::string(CURSOR_SHEET_DIR) + "/actual"}));
}

// A 3 x 1 strip of a cursor's four kinds of pixel over a known ground.
TEST(Cursors, EachKindOfPixelIsDrawnAsACursorDrawsIt) {
  std::string pixels(static_cast<size_t>(user::kIconSize) * user::kIconSize, static_cast<char>(user::kCursorTransparent));
  pixels[0] = user::kCursorBlack;
  pixels[1] = user::kCursorWhite;
  pixels[3] = user::kCursorInverted;
  const user::CursorTemplate c{"T", 7, 3, 0, pixels.c_str()};
  struct Case {
    int x;
    gdi::Pixel on_screen;   // painted over 0x123456
    int alpha;              // in the host's picture
    uint8_t host_grey;      // its red, green and blue when opaque
  } cases[] = {
      {0, 0x000000, 255, 0},     // black
      {1, 0xFFFFFF, 255, 255},   // white
      {2, 0x123456, 255, 255},   // transparent, but next to the inverted pixel: its white edge
      {3, 0xEDCBA9, 255, 0},     // inverted: turned over on the screen, black for the host
      {5, 0x123456, 0, 0},       // transparent and far from anything
  };
  gdi::Surface s(40, 4, 0x123456);
  user::paint_cursor(s, {0, 1}, c);
  std::vector<uint8_t> rgba = user::cursor_rgba(c);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.x);
    EXPECT_EQ(s.at(k.x, 1) & 0xFFFFFF, k.on_screen);
    const uint8_t* p = &rgba[static_cast<size_t>(k.x) * 4];
    EXPECT_EQ(p[3], k.alpha);
    if (k.alpha) {
      EXPECT_EQ(p[0], k.host_grey);
    }
  }
  EXPECT_EQ(s.at(0, 0) & 0xFFFFFF, 0x123456u) << "the row above the cursor is left alone";
  // Diagonal neighbours of an inverted pixel get the edge too; two pixels away do not.
  EXPECT_EQ(rgba[(static_cast<size_t>(user::kIconSize) + 4) * 4 + 3], 255);
  EXPECT_EQ(rgba[(static_cast<size_t>(user::kIconSize) * 2 + 5) * 4 + 3], 0);
}

// A display that shows a window and keeps the cursor pictures it is given.
class PictureDisplay : public platform::display::Display {
 public:
  explicit PictureDisplay(std::vector<platform::display::CursorImage>* got) : got_(got) {}
  bool interactive() const override { return true; }
  platform::Size screen_size() const override { return {640, 480}; }
  void pump(bool) override {}
  void present() override {}
  void beep() override {}
  std::string clipboard_text() override { return ""; }
  void set_clipboard_text(const std::string&) override {}
  void set_cursor_image(const platform::display::CursorImage& img) override { got_->push_back(img); }

 private:
  std::vector<platform::display::CursorImage>* got_;
};

TEST(Cursors, TheCursorCommandHandsTheDisplayThePictureOfEachNumber) {
  struct Case {
    const char* n;
    const char* name;
  } cases[] = {{"0", "ARROW"}, {"1", "IBEAM"}, {"2", "WAIT"}, {"3", "CROSS"}, {"4", "UPARROW"}, {"5", "SIZE"},
               {"6", "ICON"}, {"7", "SIZENWSE"}, {"8", "SIZENESW"}, {"9", "SIZEWE"}, {"10", "SIZENS"},
               {"11", "DRUCKER"}};
  std::vector<platform::display::CursorImage> got;
  fresh_runtime();
  ui::install_cursor_commands();
  platform::display::set_display(std::make_unique<PictureDisplay>(&got));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.n);
    got.clear();
    run_command(cmd::MOUSESHAPE, k.n);
    ASSERT_EQ(got.size(), 1u);
    const user::CursorTemplate* want = resources::find_cursor(k.name);
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(got[0].width, user::kIconSize);
    EXPECT_EQ(got[0].height, user::kIconSize);
    EXPECT_EQ(got[0].hot_x, want->hot_x);
    EXPECT_EQ(got[0].hot_y, want->hot_y);
    EXPECT_EQ(got[0].rgba, user::cursor_rgba(*want));
  }
  platform::display::set_display(nullptr);
}

}  // namespace
}  // namespace zintar::test
