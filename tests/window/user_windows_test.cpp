// Windows: creation and destruction, the frame, coordinates, invalid handles, painting and
// the composed screen.
#include <limits>

#include "platform/user/menu.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

using Windows = UserTest;

TEST_F(Windows, CreationAndDestructionSendTheirMessagesInOrder) {
  Handle w = top(10, 10, 200, 150);
  Handle c = child(w, 5, 5, 50, 20, 7);
  ASSERT_TRUE(is_window(w));
  ASSERT_TRUE(is_window(c));
  EXPECT_LT(index_of(w, msg::NcCreate), index_of(w, msg::Create));
  EXPECT_LT(index_of(w, msg::NcCalcSize), index_of(w, msg::Create));
  EXPECT_LT(index_of(w, msg::Create), index_of(w, msg::Size));
  // The parent hears of its child's creation.
  bool told = false;
  for (const auto& r : received()) told |= r.hwnd == w && r.message == msg::ParentNotify && r.wparam == msg::Create && lo_word(r.lparam) == c;
  EXPECT_TRUE(told);
  received().clear();
  ASSERT_TRUE(destroy_window(w));
  EXPECT_FALSE(is_window(w));
  EXPECT_FALSE(is_window(c));
  // The parent's destroy message comes first, its final message last.
  EXPECT_LT(index_of(w, msg::Destroy), index_of(c, msg::Destroy));
  EXPECT_LT(index_of(c, msg::NcDestroy), index_of(w, msg::NcDestroy));
  EXPECT_FALSE(destroy_window(w));
}

TEST_F(Windows, AWindowCanDestroyItselfInsideItsOwnProcedure) {
  static Handle self = 0;
  register_class({"SelfDestruct", 0,
                  [](Handle h, uint16_t m, uint16_t wp, intptr_t lp) -> int32_t {
                    if (m == msg::User) {
                      destroy_window(h);
                      // The window object is gone from the table but still readable here.
                      return is_window(h) ? 1 : 2;
                    }
                    return def_window_proc(h, m, wp, lp);
                  },
                  0, 0, 0, 0});
  CreateParams p;
  p.class_name = "SelfDestruct";
  p.style = ws::Popup | ws::Visible;
  p.width = p.height = 50;
  self = create_window(p);
  EXPECT_EQ(send_message(self, msg::User), 2);
  EXPECT_EQ(send_message(self, msg::User), 0);  // a dead handle answers like any invalid one
  pump();
}

TEST_F(Windows, CallsWithInvalidHandlesAnswerAsForAnInvalidHandle) {
  Handle w = top(0, 0, 100, 100);
  Handle dead = top(0, 0, 10, 10);
  destroy_window(dead);
  pump();
  for (Handle bad : {Handle{0}, Handle{0x2345}, dead, gdi::get_stock_object(gdi::kWhiteBrush)}) {
    EXPECT_FALSE(is_window(bad));
    EXPECT_EQ(send_message(bad, msg::User, 1, 2), 0);
    EXPECT_FALSE(post_message(bad == 0 ? Handle{0x2345} : bad, msg::User));
    EXPECT_FALSE(show_window(bad, sw::ShowNormal));
    EXPECT_FALSE(set_window_pos(bad, 0, 1, 2, 3, 4, 0));
    EXPECT_FALSE(set_window_text(bad, "x"));
    EXPECT_EQ(get_window_text(bad), "");
    EXPECT_EQ(get_window_rect(bad), Rect{});
    EXPECT_EQ(get_window_long(bad, gw::Style), 0);
    EXPECT_FALSE(invalidate_rect(bad, nullptr, true));
    EXPECT_EQ(get_parent(bad), 0);
    EXPECT_EQ(get_dlg_item(bad, 1), 0);
    PaintStruct ps;
    EXPECT_EQ(begin_paint(bad, ps), 0);
    EXPECT_EQ(set_capture(bad), 0);
    EXPECT_EQ(get_capture(), 0);
  }
  EXPECT_EQ(set_focus(0x2345), 0);
  EXPECT_EQ(get_focus(), w);
  CreateParams p;
  p.class_name = "Rec";
  p.style = ws::Child;
  p.parent = 0x2345;
  EXPECT_EQ(create_window(p), 0);
  p.class_name = "NoSuchClass";
  p.style = ws::Popup;
  p.parent = 0;
  EXPECT_EQ(create_window(p), 0);
}

TEST_F(Windows, TheFrameSurroundsTheClientArea) {
  Handle menu = create_menu();
  append_menu(menu, 0, 1, "&Datei");
  Handle w = top(20, 30, 300, 200, ws::OverlappedWindow | ws::Visible, menu);
  // Sizing border 4, caption 19 and its line, menu bar 18 and its line.
  Point o = client_to_screen(w, {0, 0});
  EXPECT_EQ(o, (Point{24, 30 + 4 + 20 + 19}));
  EXPECT_EQ(get_client_rect(w), (Rect{0, 0, 292, 200 - 4 - 20 - 19 - 4}));
  EXPECT_EQ(screen_to_client(w, {24, 73}), (Point{0, 0}));
  Handle popup = top(0, 0, 50, 40, ws::Popup | ws::Visible);
  EXPECT_EQ(get_client_rect(popup), (Rect{0, 0, 50, 40}));
}

// Positions, sizes and points beyond the 16-bit range of the window system are kept in it,
// and the arithmetic on them saturates instead of wrapping.
TEST_F(Windows, CoordinatesOutOfRangeAreKeptInRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  Handle w = top(kMax - 2, kMin + 2, kMax, kMax, ws::Popup | ws::Visible);
  ASSERT_TRUE(is_window(w));
  EXPECT_EQ(get_window_rect(w), (Rect{32767, -32768, 32767 + 32767, -32768 + 32767}));
  ASSERT_TRUE(set_window_pos(w, 0, kMin, kMax, kMax, -5, swp::NoZOrder));
  EXPECT_EQ(get_window_rect(w), (Rect{-32768, 32767, -32768 + 32767, 32767}));
  EXPECT_EQ(client_to_screen(w, {kMin + 4, kMax - 4}), (Point{kMin, kMax}));
  EXPECT_EQ(screen_to_client(w, {kMax - 4, kMin + 4}), (Point{kMax, kMin}));
  Handle c = child(w, kMax, kMax, kMax, kMax, 1);
  ASSERT_TRUE(is_window(c));
  EXPECT_EQ(get_window_rect(c).left, -32768 + 32767);
  EXPECT_EQ((Rect{kMin, kMin, kMax, kMax}.width()), kMax);
  EXPECT_EQ((Rect{0, 0, 10, 10}.offset(kMax, kMin)), (Rect{kMax, kMin, kMax, kMin + 10}));
  input_mouse_move({kMax, kMin});
  EXPECT_EQ(get_cursor_pos(), (Point{32767, -32768}));
  compose_screen();
}

TEST_F(Windows, AHugeWindowCostsNoMoreThanItsKeptPixels) {
  Handle w = top(-20000, -20000, 32000, 32000, ws::Popup | ws::Visible);
  ASSERT_TRUE(is_window(w));
  Handle dc = get_dc(w);
  EXPECT_TRUE(gdi::rectangle(dc, 0, 0, 32000, 32000));
  EXPECT_EQ(gdi::get_pixel(dc, 10, 10), gdi::kWhite);           // kept: the top left part
  EXPECT_EQ(gdi::get_pixel(dc, 30000, 30000), gdi::kInvalidColor);  // not kept
  release_dc(w, dc);
  compose_screen();
}

TEST_F(Windows, HitTestingFindsThePartsOfTheFrame) {
  Handle w = top(100, 100, 300, 200);
  struct Case {
    Point p;
    int hit;
  };
  const Case cases[] = {
      {{101, 101}, ht::TopLeft},     {{250, 101}, ht::Top},          {{398, 298}, ht::BottomRight},
      {{101, 200}, ht::Left},        {{110, 112}, ht::SysMenu},      {{250, 112}, ht::Caption},
      {{365, 112}, ht::MinButton},   {{385, 112}, ht::MaxButton},    {{250, 200}, ht::Client},
      {{99, 99}, ht::Nowhere},
  };
  for (const auto& c : cases)
    EXPECT_EQ(send_message(w, msg::NcHitTest, 0, pack_point(c.p)), c.hit) << c.p.x << "," << c.p.y;
}

TEST_F(Windows, ShowingActivatesAndGivesTheFocus) {
  Handle a = top(0, 0, 100, 100);
  EXPECT_EQ(get_active_window(), a);
  EXPECT_EQ(get_focus(), a);
  Handle b = top(50, 50, 100, 100);
  EXPECT_EQ(get_active_window(), b);
  EXPECT_EQ(top_level_windows().front(), b);
  received().clear();
  set_focus(a);
  EXPECT_EQ(get_active_window(), a);
  EXPECT_GE(index_of(b, msg::KillFocus), 0);
  EXPECT_GE(index_of(a, msg::SetFocus), 0);
  EXPECT_EQ(top_level_windows().front(), a);
  destroy_window(a);
  EXPECT_EQ(get_active_window(), b);
}

TEST_F(Windows, MinimisingAndMaximisingKeepTheNormalPlace) {
  Handle w = top(30, 40, 200, 100);
  show_window(w, sw::ShowMaximized);
  EXPECT_TRUE(is_zoomed(w));
  EXPECT_EQ(get_window_rect(w), (Rect{-4, -4, 644, 484}));
  show_window(w, sw::ShowMinimized);
  EXPECT_TRUE(is_iconic(w));
  EXPECT_EQ(get_window_rect(w).width(), 32);
  show_window(w, sw::ShowNormal);
  EXPECT_EQ(get_window_rect(w), (Rect{30, 40, 230, 140}));
  // The size messages say which state the window is in.
  std::vector<uint16_t> kinds;
  for (const auto& r : received())
    if (r.hwnd == w && r.message == msg::Size) kinds.push_back(r.wparam);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), kSizeMaximized), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), kSizeMinimized), kinds.end());
}

TEST_F(Windows, PaintComesWhenNothingElseWaitsAndParentsPaintBeforeChildren) {
  Handle w = top(0, 0, 200, 200);
  Handle c = child(w, 10, 10, 50, 50, 1);
  pump();
  received().clear();
  Rect r{0, 0, 100, 100};
  invalidate_rect(w, &r, false);
  post_message(w, msg::User);
  pump();
  int user_at = index_of(w, msg::User), wpaint = index_of(w, msg::Paint), cpaint = index_of(c, msg::Paint);
  ASSERT_GE(user_at, 0);
  EXPECT_LT(user_at, wpaint);
  EXPECT_LT(wpaint, cpaint);
  // Painted windows have nothing left to paint.
  Rect u;
  EXPECT_FALSE(get_update_rect(w, u));
  EXPECT_FALSE(get_update_rect(c, u));
}

TEST_F(Windows, APaintNoWindowCanTakeDoesNotKeepAWaitFromAskingForInput) {
  // A child invalidated while its parent is minimised cannot paint until the parent is
  // restored; meanwhile a caller that waits must block and get the next input.
  Handle w = top(0, 0, 200, 200);
  Handle c = child(w, 10, 10, 50, 50, 1);
  pump();
  show_window(w, sw::ShowMinimized);
  pump();
  invalidate_rect(c, nullptr, true);
  idle_steps().push_back([&] { post_message(w, msg::User); });
  Message m;
  bool got = false;
  for (int round = 0; round < 100 && !got; ++round) {
    if (!peek_message(m)) wait_message();
    else got = m.message == msg::User;
  }
  EXPECT_TRUE(got) << "the wait never asked for input";
  received().clear();
  show_window(w, sw::ShowNormal);
  pump();
  EXPECT_GE(index_of(c, msg::Paint), 0);
}

TEST_F(Windows, TheScreenShowsTheWindowsInZOrder) {
  Handle a = top(10, 10, 100, 100, ws::Popup | ws::Visible);
  Handle b = top(50, 50, 100, 100, ws::Popup | ws::Visible);
  pump();
  Handle da = get_dc(a), db = get_dc(b);
  Handle red = gdi::create_solid_brush(gdi::rgb(255, 0, 0)), blue = gdi::create_solid_brush(gdi::rgb(0, 0, 255));
  gdi::fill_rect(da, {0, 0, 100, 100}, red);
  gdi::fill_rect(db, {0, 0, 100, 100}, blue);
  release_dc(a, da);
  release_dc(b, db);
  ASSERT_TRUE(screen_changed());
  const gdi::Surface& s = compose_screen();
  EXPECT_FALSE(screen_changed());
  EXPECT_EQ(s.at(20, 20), gdi::pixel_of(gdi::rgb(255, 0, 0)));
  EXPECT_EQ(s.at(60, 60), gdi::pixel_of(gdi::rgb(0, 0, 255)));  // b is on top
  EXPECT_EQ(s.at(5, 5), gdi::pixel_of(get_sys_color(color::Background)));
  set_active_window(a);
  EXPECT_EQ(compose_screen().at(60, 60), gdi::pixel_of(gdi::rgb(255, 0, 0)));
  // A child draws into its top-level window's pixels, clipped to its own area.
  Handle c = child(a, 0, 0, 10, 10, 1);
  Handle dc = get_dc(c);
  gdi::fill_rect(dc, {0, 0, 50, 50}, blue);
  release_dc(c, dc);
  EXPECT_EQ(compose_screen().at(15, 15), gdi::pixel_of(gdi::rgb(0, 0, 255)));
  EXPECT_EQ(compose_screen().at(25, 25), gdi::pixel_of(gdi::rgb(255, 0, 0)));
}

// The outline of a window being moved or sized is the halftone XORed over the screen: every
// other pixel of the band, in a checkerboard; taking it away gives the screen back.
TEST_F(Windows, TheTrackingFrameIsAHalftoneBand) {
  top(10, 10, 300, 300, ws::Popup | ws::Visible);
  pump();
  gdi::Surface before = compose_screen();
  set_tracking_frame({100, 100, 200, 200});
  const gdi::Surface& s = compose_screen();
  EXPECT_EQ(s.at(100, 100), before.at(100, 100) ^ 0x00FFFFFF);
  EXPECT_EQ(s.at(101, 100), before.at(101, 100));
  EXPECT_EQ(s.at(100, 101), before.at(100, 101));
  EXPECT_EQ(s.at(101, 101), before.at(101, 101) ^ 0x00FFFFFF);
  EXPECT_EQ(s.at(150, 150), before.at(150, 150));  // inside the band: untouched
  set_tracking_frame({});
  const gdi::Surface& after = compose_screen();
  int diff = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) diff += after.at(x, y) != before.at(x, y);
  EXPECT_EQ(diff, 0);
}

// The title under an icon at the left edge of the screen is moved right so that it is seen
// whole, not cut at the edge.
TEST_F(Windows, AnIconTitleStaysOnTheScreen) {
  CreateParams p;
  p.class_name = "Rec";
  p.text = "Ein recht langer Titel";
  p.style = ws::OverlappedWindow | ws::Visible;
  p.x = 20; p.y = 20; p.width = 200; p.height = 100;
  Handle w = create_window(p);
  show_window(w, sw::Minimize);
  set_active_window(w);
  pump();
  Rect icon = get_window_rect(w);
  ASSERT_LT(icon.left, 40);  // icons line up from the left
  Handle dc = get_dc(0);
  gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  Size ts = gdi::get_text_extent(dc, p.text);
  release_dc(0, dc);
  ASSERT_GT(ts.cx / 2, (icon.left + icon.right) / 2);  // centred under the icon, it would be cut
  const gdi::Surface& s = compose_screen();
  int y = icon.bottom + 3;
  gdi::Pixel band = gdi::pixel_of(get_sys_color(color::ActiveCaption));
  EXPECT_EQ(s.at(0, y), band);
  EXPECT_EQ(s.at(ts.cx + 2, y), band);  // the whole title's width from the edge on
  EXPECT_NE(s.at(ts.cx + 8, y), band);
}

}  // namespace
}  // namespace zintar::platform::user::test
