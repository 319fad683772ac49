// A standard dialog that would reach beyond the screen is moved onto it, keeping its size;
// one wider or taller than the screen starts at its left or top edge.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/dialogs/standard_dialog.h"

namespace zintar::ui::dialogs {
namespace {

namespace user = platform::user;

struct Placement {
  platform::Rect asked;  // left, top, right, bottom on a 640 x 480 screen
  platform::Point kept;  // where its top-left corner ends up
};

class KeepOnScreen : public ::testing::TestWithParam<Placement> {
 protected:
  void SetUp() override { user::init(640, 480); }
  void TearDown() override { user::shutdown(); }
};

TEST_P(KeepOnScreen, MovesTheDialogOntoTheScreen) {
  const Placement& p = GetParam();
  user::CreateParams c;
  c.class_name = "#32770";
  c.style = user::ws::Popup | user::ws::Caption;
  c.x = p.asked.left;
  c.y = p.asked.top;
  c.width = p.asked.width();
  c.height = p.asked.height();
  Handle dlg = user::create_window(c);
  ASSERT_NE(dlg, 0);
  keep_on_screen(dlg);
  platform::Rect r = user::get_window_rect(dlg);
  EXPECT_EQ(r.left, p.kept.x);
  EXPECT_EQ(r.top, p.kept.y);
  EXPECT_EQ(r.width(), p.asked.width());
  EXPECT_EQ(r.height(), p.asked.height());
}

INSTANTIATE_TEST_SUITE_P(Places, KeepOnScreen,
                         ::testing::Values(Placement{{20, 30, 220, 130}, {20, 30}},     // inside: stays
                                           Placement{{500, 30, 700, 130}, {440, 30}},   // beyond the right edge
                                           Placement{{20, 400, 220, 500}, {20, 380}},   // beyond the bottom
                                           Placement{{600, 450, 800, 550}, {440, 380}}, // both
                                           Placement{{-50, -20, 150, 80}, {0, 0}},      // above and left of it
                                           Placement{{30, 10, 730, 110}, {0, 10}}));    // wider than the screen

}  // namespace
}  // namespace zintar::ui::dialogs
