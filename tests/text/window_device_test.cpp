// The text device over the window system and the main-window unit, in-process and headless:
// pixels on the window and its backing image, the pad of lower fonts, box lines that join,
// scrolling of both surfaces, the caret, the key queue, user fonts, clearing, and a reference
// picture of a sample program.
#include "core/api.h"
#include "core/state.h"
#include "platform/gdi/gdi.h"
#include "platform/host/session.h"
#include "platform/user/user.h"
#include "tests/support/reference_picture.h"
#include "tests/text/sample_program.h"
#include "tests/text/text_fixture.h"
#include "core/services.h"
#include "ui/text/text_device.h"
#include "ui/text/text_output.h"
#include "ui/text/text_state.h"
#include "ui/text/window_device.h"
#include "ui/graphics/drawing_objects.h"
#include "ui/units.h"
#include "ui/window/main_window.h"

namespace zintar::test {
namespace {

namespace gdi = platform::gdi;
namespace user = platform::user;
using platform::Handle;

class WindowText : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    platform::Options& o = platform::session().options;
    o.headless = true;
    o.screen_width = 640;
    o.screen_height = 480;
    ui::window::install_window_system();
    core::run_start_hooks();
    ui::text::reset_text_state();
    ui::text::bind_to_main_window();
    dev = nullptr;
    // A pop-up without frame and menu over the whole screen: the client area is the screen.
    ASSERT_TRUE(run("WINSTYLE 80\nWINDOW 0,0-640,480"));
  }
  void TearDown() override {
    ui::window::destroy_main_window();
    TextTest::TearDown();
    platform::user::shutdown();
  }
  static gdi::Pixel image_at(int x, int y) { return gdi::pixel_of(gdi::get_pixel(ui::window::backing_dc(), x, y)); }
  static gdi::Pixel window_at(int x, int y) { return gdi::pixel_of(gdi::get_pixel(ui::window::window_dc(), x, y)); }
  // Pixels of the image's cell (column, row), 0-based, with the given colour.
  static int ink_in_cell(int column, int row, gdi::Pixel colour) {
    int n = 0;
    for (int y = row * 15; y < row * 15 + 15; ++y)
      for (int x = column * 8; x < column * 8 + 8; ++x) n += image_at(x, y) == colour;
    return n;
  }
  static bool window_matches_image() {
    platform::Rect c = user::get_client_rect(ui::window::main_window());
    for (int y = c.top; y < c.bottom; ++y)
      for (int x = c.left; x < c.right; ++x)
        if (window_at(x, y) != image_at(x, y)) return false;
    return true;
  }
  static void type(const std::string& keys) {
    for (char c : keys) ui::window::store_character(static_cast<uint8_t>(c));
  }
};

constexpr gdi::Pixel kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0xFFFF00, kDarkBlue = 0x000088;

TEST_F(WindowText, TextIsDrawnOnTheWindowAndItsBackingImage) {
  ASSERT_TRUE(run("COLOR 14,1\nPRINT \"Hallo\""));
  EXPECT_TRUE(ui::window::window_exists());
  EXPECT_EQ(grid().cell_width, 8);
  EXPECT_EQ(grid().cell_height, 15);
  EXPECT_GT(ink_in_cell(0, 0, kYellow), 10) << "the H in yellow";
  EXPECT_GT(ink_in_cell(0, 0, kDarkBlue), 40) << "on dark blue";
  EXPECT_EQ(ink_in_cell(0, 0, kWhite), 0);
  EXPECT_EQ(ink_in_cell(5, 0, kWhite), 120) << "nothing beyond the text";
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, ALowerFontGetsTheFullCellInTheBackground) {
  // The ANSI font is 13 rows high; blanks of the tallest font paint the cell's last rows.
  ASSERT_TRUE(run("COLOR 0,4\nFONT 0\nPRINT \"a\";"));
  for (int y = 0; y < 15; ++y) EXPECT_NE(image_at(7, y), kWhite) << "row " << y;
  EXPECT_EQ(image_at(8, 0), kWhite);
}

TEST_F(WindowText, BoxLinesJoinFromCellToCell) {
  ASSERT_TRUE(run("TBOX 1,1-4,6;1"));
  // The double vertical line of column 1 has ink in every pixel row from the corner down to
  // the bottom corner: the characters are drawn twice, one pixel apart.
  int x = -1;
  for (int i = 0; i < 8 && x < 0; ++i)
    if (image_at(i, 20) == kBlack) x = i;
  ASSERT_GE(x, 0);
  for (int y = 8; y < 52; ++y) EXPECT_EQ(image_at(x, y), kBlack) << "y " << y;
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, ScrollingMovesTheWindowAndTheImageWithGraphics) {
  ASSERT_TRUE(run("PRINT \"oben\""));
  // A mark drawn on both targets, as a graphics command would draw it.
  for (Handle dc : {ui::window::window_dc(), ui::window::backing_dc()}) gdi::set_pixel(dc, 300, 40, gdi::rgb(255, 0, 0));
  for (int k = 0; k < 31; ++k) ASSERT_TRUE(run("PRINT \"z\""));
  EXPECT_EQ(ink_in_cell(1, 0, kBlack), 0) << "\"oben\" scrolled away";
  EXPECT_GT(ink_in_cell(0, 0, kBlack), 0) << "the first \"z\" is on top";
  EXPECT_EQ(image_at(300, 25), 0xFF0000u) << "graphics scroll with the text";
  EXPECT_EQ(window_at(300, 25), 0xFF0000u);
  EXPECT_TRUE(window_matches_image());
  // A repaint from the backing image shows the same picture.
  user::invalidate_rect(ui::window::main_window(), nullptr, false);
  user::update_window(ui::window::main_window());
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, TheCaretIsAnInvertedBarOnTheWindowOnly) {
  ASSERT_TRUE(run("PRINT \"ab\";"));
  ui::text::TextDevice& d = ui::text::device();
  int y = grid().cell_ascent;
  d.show_caret(16, y, 8, 2);
  EXPECT_EQ(window_at(16, y), kBlack);
  EXPECT_EQ(window_at(23, y + 1), kBlack);
  EXPECT_EQ(window_at(16, y + 2), kWhite);
  EXPECT_EQ(image_at(16, y), kWhite);
  d.hide_caret();
  EXPECT_TRUE(window_matches_image());
}

TEST_F(WindowText, InputReadsTheKeyQueueOfTheWindow) {
  type("4x\b2\r");
  ASSERT_TRUE(run("DECLARE N%\nINPUT N%\nPRINT N%"));
  EXPECT_EQ(row(1), "42");
  EXPECT_EQ(row(2), "42");
}

TEST_F(WindowText, UserFontsReplaceEachOtherOnBothTargets) {
  ASSERT_TRUE(run("CLS"));
  ASSERT_TRUE(run("SETFONT \"Arial\",20,0,1,0,0"));
  Handle first = ui::text::user_font_handle();
  EXPECT_NE(first, 0);
  EXPECT_EQ(gdi::current_object(ui::window::window_dc(), platform::ObjectType::Font), first);
  EXPECT_EQ(gdi::current_object(ui::window::backing_dc(), platform::ObjectType::Font), first);
  ASSERT_TRUE(run("SETFONT \"Times New Roman\",12,0,0,1,0"));
  Handle second = ui::text::user_font_handle();
  ASSERT_TRUE(run("DECLARE H%\nLET H%=%CTRLFONTH"));
  Text name("H%");
  core::args() = core::ArgText(name);
  EXPECT_EQ(static_cast<Handle>(core::read_int(' ')), second) << "the controls' font";
  EXPECT_EQ(gdi::object_type(first), platform::ObjectType::None) << "the old user font is deleted";
  EXPECT_EQ(gdi::current_object(ui::window::backing_dc(), platform::ObjectType::Font), second);
  // Grid output selects its own font only while it draws.
  ASSERT_TRUE(run("PRINT \"x\""));
  EXPECT_EQ(gdi::current_object(ui::window::window_dc(), platform::ObjectType::Font), second);
}

TEST_F(WindowText, ClsFillsBothTargetsAndKeepsTheBrush) {
  ASSERT_TRUE(run("PRINT \"x\"\nCLS 992"));
  EXPECT_EQ(image_at(0, 0), 0x00FF00u);
  EXPECT_EQ(image_at(639, 479), 0x00FF00u);
  EXPECT_TRUE(window_matches_image());
  Handle green = ui::graphics::fill_brush();
  ASSERT_NE(green, 0);
  EXPECT_EQ(gdi::current_object(ui::window::backing_dc(), platform::ObjectType::Brush), green);
  ASSERT_TRUE(run("CLS"));
  EXPECT_EQ(image_at(10, 10), kWhite);
  EXPECT_EQ(gdi::object_type(green), platform::ObjectType::None) << "the green brush is released";
  EXPECT_EQ(gdi::current_object(ui::window::backing_dc(), platform::ObjectType::Brush), gdi::get_stock_object(gdi::kWhiteBrush));
}

// What a sample program looks like; the reference picture was looked at by a person.
TEST_F(WindowText, SampleProgramMatchesItsReferencePicture) {
  ASSERT_TRUE(run(sample_program()));
  EXPECT_TRUE(window_matches_image());
  std::shared_ptr<gdi::Surface> s = gdi::bitmap_surface(gdi::current_object(ui::window::backing_dc(), platform::ObjectType::Bitmap));
  ASSERT_TRUE(s);
  EXPECT_TRUE(matches_reference(*s, "sample_program", {TEXT_REFERENCE_DIR, TEXT_ACTUAL_DIR}));
}

}  // namespace
}  // namespace zintar::test
