// Services of the window manager that controls build on: timers and the caret.
#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

using Timers = UserTest;

// Checks timers, the caret, scroll bars and the building of dialogs and menus from templates, by
// what the windows receive and which pixels change. Tests create a window, pump its first messages
// away, clear the shared log of received messages and then act, so the log holds just the step
// under test. Loops that block inside a pump are fed by idle steps, which must be queued
// beforehand. Time moves through blocking waits or by adding to the skipped milliseconds. Small
// helpers, like this one, filter the log by window and message.
std::vector<uint16_t> timer_ids(Handle h) {
  std::vector<uint16_t> r;
  for (const auto& x : received())
    if (x.hwnd == h && x.message == msg::Timer) r.push_back(x.wparam);
  return r;
}

// Blocks once and handles what comes, as a program's message loop does.
void one_wait() {
  Message m;
  // A false result means quit, and then there is nothing to dispatch.
  if (get_message(m)) dispatch_message(m);
}

TEST_F(Timers, AreReportedOnlyWhenDueAndAfterPostedMessages) {
  Handle w = top(10, 10, 200, 100);
  pump();
  // Long enough that no real time passing in a loaded test run makes it due by itself.
  ASSERT_EQ(set_timer(w, 7, 60000), 7);
  received().clear();
  // A pump does not wait, so it must not move the clock on to the timer.
  pump();
  EXPECT_TRUE(timer_ids(w).empty()) << "not due yet";
  // A blocking wait without input moves the clock on to the timer instead of sleeping.
  uint32_t before = tick_count();
  post_message(w, msg::User + 1);
  one_wait();
  EXPECT_EQ(messages_of(w).back(), msg::User + 1) << "the posted message comes first";
  // With the posted message gone this wait has nothing but the timer, so the clock jumps the 60000
  // ms.
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{7});
  // The unsigned difference stays right even if the tick count wraps round between the two
  // readings.
  EXPECT_GE(tick_count() - before, 60000u);
  // One message per interval, however long it waited.
  received().clear();
  // The next report is due a full 60000 ms after the last, so pumping at once finds nothing.
  pump();
  EXPECT_TRUE(timer_ids(w).empty());
}

TEST_F(Timers, SetAgainRestartsKillStopsAndTheWindowTakesThemAlong) {
  Handle w = top(10, 10, 200, 100);
  pump();
  set_timer(w, 1, 30000);
  set_timer(w, 2, 600000);
  // The wait goes to the nearest timer, 30000 ms ahead, and leaves the one at 600000 alone.
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{1});
  EXPECT_TRUE(kill_timer(w, 1));
  // The result tells whether a timer was there: the second kill of 1 fails, as does 9, which was
  // never set.
  EXPECT_FALSE(kill_timer(w, 1));
  EXPECT_FALSE(kill_timer(w, 9));
  received().clear();
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{2});
  EXPECT_TRUE(timers_active());
  // Timer 2 is still running here; destroying its window must remove it, or it would go on firing
  // for a dead handle.
  destroy_window(w);
  EXPECT_FALSE(timers_active());
  EXPECT_EQ(set_timer(0x4567, 1, 10), 0) << "a made-up window gets no timer";
}

// Globals, because a timer procedure is a plain function and cannot carry a test's state; the test
// resets the count first.
int g_proc_calls = 0;
uint16_t g_proc_id = 0;
void count_proc(Handle, uint16_t m, uint16_t id, uint32_t) {
  if (m == msg::Timer) ++g_proc_calls;
  g_proc_id = id;
}

TEST_F(Timers, ATimerWithoutAWindowCallsItsProcedureFromDispatch) {
  g_proc_calls = 0;
  // Without a window the requested identifier 0 is not used; the call returns one of the system's
  // choosing.
  uint16_t id = set_timer(0, 0, 20, &count_proc);
  ASSERT_NE(id, 0);
  EXPECT_NE(set_timer(0, 0, 20, &count_proc), id) << "each gets its own identifier";
  // The second timer's identifier was not kept, so this relies on it being the next number up. It
  // has to go, or the wait below could report it instead of the first.
  kill_timer(0, static_cast<uint16_t>(id + 1));
  one_wait();
  EXPECT_EQ(g_proc_calls, 1);
  EXPECT_EQ(g_proc_id, id);
  // A forged timer message with a procedure address that no timer has calls nothing.
  kill_timer(0, id);
  Message fake;
  fake.message = msg::Timer;
  fake.wparam = id;
  // A timer message carries its procedure in lparam. This is a real function, so a wrong call
  // would show up in the count.
  fake.lparam = reinterpret_cast<intptr_t>(&count_proc);
  dispatch_message(fake);
  EXPECT_EQ(g_proc_calls, 1);
}

// A visible window, already painted white, whose client pixels can be read back. The caret inverts
// what lies under it, so black means shown and white means hidden.
class CaretFixture : public UserTest {
 protected:
  Handle w = 0;
  void SetUp() override {
    UserTest::SetUp();
    w = top(0, 0, 200, 120, ws::OverlappedWindow | ws::Visible);
    pump();
  }
  gdi::ColorRef at(int x, int y) { return gdi::get_pixel(get_dc(w), x, y); }
};

TEST_F(CaretFixture, IsAnInvertedBarThatStartsHiddenAndCountsItsHides) {
  ASSERT_EQ(at(10, 10), gdi::rgb(255, 255, 255));
  ASSERT_TRUE(create_caret(w, 2, 12));
  set_caret_pos(10, 10);
  EXPECT_EQ(at(10, 10), gdi::rgb(255, 255, 255)) << "created hidden";
  show_caret(w);
  EXPECT_EQ(at(10, 10), gdi::rgb(0, 0, 0));
  // A caret of 2 by 12 at (10, 10) covers x 10 to 11 and y 10 to 21: this is its last pixel, and
  // (12, 10) lies just outside.
  EXPECT_EQ(at(11, 21), gdi::rgb(0, 0, 0));
  EXPECT_EQ(at(12, 10), gdi::rgb(255, 255, 255));
  hide_caret(w);
  hide_caret(w);
  show_caret(w);
  EXPECT_EQ(at(10, 10), gdi::rgb(255, 255, 255)) << "two hides need two shows";
  // Zero stands for whichever window owns the caret. The hide count went 1 when created, 0 when
  // shown, 2 after two hides, 1 after one show, and is 0 again here.
  show_caret(0);
  EXPECT_EQ(at(10, 10), gdi::rgb(0, 0, 0));
  // Moving takes it along without leaving pixels behind.
  set_caret_pos(30, 40);
  EXPECT_EQ(at(10, 10), gdi::rgb(255, 255, 255));
  EXPECT_EQ(at(30, 40), gdi::rgb(0, 0, 0));
  EXPECT_EQ(get_caret_pos().x, 30);
  EXPECT_FALSE(show_caret(0x4567)) << "another window's show does nothing";
  // Destroying a visible caret has to invert its pixels back first, or the bar would stay on the
  // window.
  destroy_caret();
  EXPECT_EQ(at(30, 40), gdi::rgb(255, 255, 255));
  EXPECT_EQ(caret_owner(), 0);
}

TEST_F(CaretFixture, SurvivesARepaintOfItsWindowWithoutLeavingAnInvertedSpot) {
  create_caret(w, 4, 4);
  set_caret_pos(20, 20);
  show_caret(w);
  // Erasing paints white over the inverted spot. If the caret were not taken off before the paint
  // and put back after it, the next hide would invert white pixels and leave a black square.
  invalidate_rect(w, nullptr, true);
  update_window(w);
  EXPECT_EQ(at(20, 20), gdi::rgb(0, 0, 0)) << "shown again after the paint";
  hide_caret(w);
  EXPECT_EQ(at(20, 20), gdi::rgb(255, 255, 255)) << "no spot left by the repaint";
  show_caret(w);
  destroy_window(w);
  EXPECT_EQ(caret_owner(), 0) << "the caret ends with its window";
}

TEST_F(CaretFixture, BlinksOnlyWithADisplayThatShowsTheScreen) {
  create_caret(w, 4, 4);
  show_caret(w);
  set_caret_blink_time(1);
  EXPECT_EQ(get_caret_blink_time(), 1u);
  // Well past the blink time of 1 ms, so a caret that blinked here would have changed.
  detail::state().skipped_ms += 5;
  pump();
  EXPECT_EQ(at(0, 0), gdi::rgb(0, 0, 0)) << "headless: steady";
  // Static, so the lambda can count without capturing anything.
  static int host_calls = 0;
  set_host_pump([](bool) { ++host_calls; });
  // Peeking is what gives the host pump its turn; the assertion below makes sure that at least one
  // of the 64 did.
  for (int i = 0; i < 64; ++i) {
    Message m;
    peek_message(m);
  }
  // The pump is set for the whole window manager, so it is taken out before the checks, where a
  // failed assertion would leave the test early.
  set_host_pump(nullptr);
  ASSERT_GT(host_calls, 0);
  EXPECT_EQ(at(0, 0), gdi::rgb(255, 255, 255)) << "blinked off";
}

}  // namespace
}  // namespace zintar::platform::user::test

namespace zintar::platform::user::test {
namespace {

class ScrollBars : public UserTest {
 protected:
  // Collects the scroll messages a window got as pairs of scroll code and position, the position
  // being the low word of lparam.
  std::vector<std::pair<uint16_t, int>> scrolls(Handle to, uint16_t message) {
    std::vector<std::pair<uint16_t, int>> r;
    for (const auto& x : received())
      if (x.hwnd == to && x.message == message) r.push_back({x.wparam, lo_word(x.lparam)});
    return r;
  }
  // A press and release at a screen point, the release when the tracking loop waits.
  void click(Point p) {
    // The press starts a tracking loop inside the pump, so the release must already be queued when
    // that loop first waits.
    idle_steps().push_back([=] { input_mouse_button(0, false, p); });
    input_mouse_move(p);
    input_mouse_button(0, true, p);
    pump();
  }
};

TEST_F(ScrollBars, WindowBarsTakeTheirRoomFromTheClientAreaAndAreHitTested) {
  Handle w = top(0, 0, 200, 150, ws::OverlappedWindow | ws::Visible | ws::VScroll | ws::HScroll);
  Handle plain = top(0, 0, 200, 150, ws::OverlappedWindow | ws::Visible);
  Rect c = get_client_rect(w), pc = get_client_rect(plain);
  // A bar is 16 pixels thick, so the vertical one narrows the client area by 16 and the horizontal
  // one lowers it by 16.
  EXPECT_EQ(c.width(), pc.width() - 16);
  EXPECT_EQ(c.height(), pc.height() - 16);
  Rect wr = get_window_rect(w);
  // 8 pixels past the client edge is the middle of the bar.
  Point right_edge = client_to_screen(w, {c.right + 8, 20});
  EXPECT_EQ(send_message(w, msg::NcHitTest, 0, pack_point(right_edge)), ht::VScroll);
  EXPECT_EQ(send_message(w, msg::NcHitTest, 0, pack_point(client_to_screen(w, {20, c.bottom + 8}))), ht::HScroll);
  EXPECT_EQ(send_message(w, msg::NcHitTest, 0, pack_point({wr.left + 1, wr.top + 60})), ht::Left);
  // Neither value is a valid answer here, so a range that was not written would be noticed; a new
  // window bar has 0 to 100.
  int lo = -1, hi = -1;
  ASSERT_TRUE(get_scroll_range(w, sb::Vert, lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  // An empty range takes the bar away and gives its room back.
  set_scroll_range(w, sb::Vert, 5, 5, true);
  EXPECT_FALSE(get_style(w) & ws::VScroll);
  EXPECT_EQ(get_client_rect(w).width(), pc.width());
  set_scroll_range(w, sb::Vert, 0, 10, true);
  EXPECT_TRUE(get_style(w) & ws::VScroll);
  EXPECT_EQ(get_client_rect(w).width(), pc.width() - 16);
  EXPECT_FALSE(set_scroll_range(0x4567, sb::Vert, 0, 1, true));
  // The control form of the call needs a scroll-bar control, so it fails for an ordinary window
  // and does not fall back to its own bars.
  EXPECT_FALSE(get_scroll_range(w, sb::Ctl, lo, hi)) << "a window that is no scroll-bar control";
}

TEST_F(ScrollBars, PositionsAreKeptInsideTheRangeAndOnlyTheOwnerMovesThem) {
  Handle w = top(0, 0, 200, 150, ws::OverlappedWindow | ws::Visible | ws::VScroll);
  set_scroll_range(w, sb::Vert, 10, 20, false);
  EXPECT_EQ(get_scroll_pos(w, sb::Vert), 10) << "the old position 0 is pulled into the range";
  // Setting returns the previous position, here the 10 that the range had forced.
  EXPECT_EQ(set_scroll_pos(w, sb::Vert, 15, true), 10);
  // 99 lies above the range and is stored as 20; the return value is still the old 15.
  EXPECT_EQ(set_scroll_pos(w, sb::Vert, 99, true), 15);
  EXPECT_EQ(get_scroll_pos(w, sb::Vert), 20);
  // An end of 100000 is cut back to 32767.
  set_scroll_range(w, sb::Vert, 0, 100000, false);
  int lo, hi;
  get_scroll_range(w, sb::Vert, lo, hi);
  EXPECT_EQ(hi, 32767) << "ranges span at most 32767";
}

TEST_F(ScrollBars, ArrowsTrackAndThumbSendTheScrollCodes) {
  Handle w = top(0, 0, 200, 200, ws::OverlappedWindow | ws::Visible | ws::VScroll);
  pump();
  set_scroll_range(w, sb::Vert, 0, 10, true);
  Rect c = get_client_rect(w);
  int x = c.right + 8;
  received().clear();
  click(client_to_screen(w, {x, 5}));  // the up arrow
  click(client_to_screen(w, {x, c.bottom - 5}));  // the down arrow
  // The last 16 pixels are the down arrow and the thumb is at the top for position 0, so 40 up
  // from the bottom hits bare track.
  click(client_to_screen(w, {x, c.bottom - 40}));  // the track below the thumb
  // The clicks above did not move the thumb, since this window ignores the codes. It is put at the
  // bottom by hand so there is track above it.
  set_scroll_pos(w, sb::Vert, 10, true);
  click(client_to_screen(w, {x, 40}));  // the track above the thumb, now at the bottom
  using V = std::vector<std::pair<uint16_t, int>>;
  // The release comes at the first wait, so a click gives its code once, then the end code. The
  // position is 0 for these codes; it matters when the thumb is dragged.
  EXPECT_EQ(scrolls(w, msg::VScroll), (V{{sb::LineUp, 0}, {sb::EndScroll, 0}, {sb::LineDown, 0}, {sb::EndScroll, 0},
                                          {sb::PageDown, 0}, {sb::EndScroll, 0}, {sb::PageUp, 0}, {sb::EndScroll, 0}}));
  // Dragging the thumb from the bottom to the top reports positions down to 0.
  set_scroll_pos(w, sb::Vert, 10, true);
  received().clear();
  // 16 pixels for the arrow and 8 more to reach the middle of the thumb at the end of its travel.
  Point thumb = client_to_screen(w, {x, c.bottom - 16 - 8});
  Point up = client_to_screen(w, {x, 20});
  idle_steps().push_back([=] { input_mouse_move(up); });
  idle_steps().push_back([=] { input_mouse_button(0, false, up); });
  input_mouse_move(thumb);
  input_mouse_button(0, true, thumb);
  pump();
  V got = scrolls(w, msg::VScroll);
  // Also guards the index two from the end used below.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0].first, sb::ThumbTrack);
  EXPECT_EQ(got[got.size() - 2], (std::pair<uint16_t, int>{sb::ThumbPosition, 0}));
  EXPECT_EQ(got.back().first, sb::EndScroll);
  EXPECT_EQ(get_scroll_pos(w, sb::Vert), 10) << "the system does not move the position itself";
}

TEST_F(ScrollBars, AHeldArrowRepeats) {
  Handle w = top(0, 0, 200, 200, ws::OverlappedWindow | ws::Visible | ws::VScroll);
  pump();
  Rect c = get_client_rect(w);
  Point p = client_to_screen(w, {c.right + 8, c.bottom - 5});
  // The button stays down while time passes (the clock is moved on by hand: a headless wait
  // does not jump to the window manager's own timers), then comes up.
  idle_steps().push_back([] { detail::state().skipped_ms += 450; });
  idle_steps().push_back([] { detail::state().skipped_ms += 60; });
  idle_steps().push_back([=] { input_mouse_button(0, false, p); });
  received().clear();
  input_mouse_move(p);
  input_mouse_button(0, true, p);
  pump();
  auto got = scrolls(w, msg::VScroll);
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[1].first, sb::LineDown) << "repeated while held";
  EXPECT_EQ(got[2].first, sb::LineDown);
  EXPECT_EQ(got.back().first, sb::EndScroll);
  EXPECT_FALSE(timers_active()) << "the repeat timer ends with the tracking";
}

TEST_F(ScrollBars, AHeldArrowWithoutAnyMoreInputDoesNotHoldTheRunForEver) {
  Handle w = top(0, 0, 200, 200, ws::OverlappedWindow | ws::Visible | ws::VScroll);
  pump();
  Rect c = get_client_rect(w);
  Point p = client_to_screen(w, {c.right + 8, c.bottom - 5});
  input_mouse_move(p);
  received().clear();
  // No idle step is queued, so a release will not come.
  input_mouse_button(0, true, p);
  pump();  // the idle source has nothing: the wait ends the loop instead of repeating
  auto got = scrolls(w, msg::VScroll);
  EXPECT_EQ(got, (std::vector<std::pair<uint16_t, int>>{{sb::LineDown, 0}, {sb::EndScroll, 0}}));
  // Ending the loop this way must still give back the mouse capture, or later mouse input would
  // keep going to this window.
  EXPECT_EQ(get_capture(), 0);
}

TEST_F(ScrollBars, TheControlTellsItsParentWithItsHandleAndAnswersItsMessages) {
  Handle w = top(0, 0, 300, 200);
  Handle bar = child(w, 10, 10, 120, 17, 5, "SCROLLBAR", uint32_t{sbs::Horz} | ws::TabStop);
  ASSERT_TRUE(bar);
  int lo = -1, hi = -1;
  get_scroll_range(bar, sb::Ctl, lo, hi);
  EXPECT_EQ(hi, 0) << "a control starts with an empty range";
  // The range is packed into one value, the minimum in the low word and the maximum in the high
  // word.
  send_message(bar, sbm::SetRange, 1, make_long(0, 50));
  EXPECT_EQ(send_message(bar, sbm::GetRange), make_long(0, 50));
  // Returns the old position, 0, as the function for window bars does.
  EXPECT_EQ(send_message(bar, sbm::SetPos, 30, 1), 0);
  EXPECT_EQ(send_message(bar, sbm::GetPos), 30);
  pump();
  received().clear();
  click(client_to_screen(bar, {5, 8}));  // the left arrow
  ASSERT_FALSE(received().empty());
  auto it = std::find_if(received().begin(), received().end(), [&](const Received& r) { return r.message == msg::HScroll; });
  ASSERT_NE(it, received().end());
  EXPECT_EQ(it->hwnd, w);
  EXPECT_EQ(it->wparam, sb::LineLeft);
  // The high word names the control, so a parent with several bars can tell which one was used.
  EXPECT_EQ(hi_word(it->lparam), bar);
  EXPECT_EQ(get_focus(), bar);
  received().clear();
  send_message(bar, msg::KeyDown, vk::End);
  auto got = scrolls(w, msg::HScroll);
  ASSERT_EQ(got.size(), 2u);
  // The End key reports the bottom code with 50, the upper end of the range set above, not the
  // current 30.
  EXPECT_EQ(got[0], (std::pair<uint16_t, int>{sb::Bottom, 50}));
}

}  // namespace
}  // namespace zintar::platform::user::test

#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"

namespace zintar::platform::user::test {
namespace {

using Templates = UserTest;

// Holds what the dialog procedure saw. It outlives a test, so a test that reads it clears it
// first.
std::vector<std::pair<uint16_t, uint16_t>>& init_dialogs() {
  static std::vector<std::pair<uint16_t, uint16_t>> v;
  return v;
}
int32_t init_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  if (m == msg::InitDialog) {
    init_dialogs().push_back({wp, static_cast<uint16_t>(lp)});
    (void)dlg;
    // A true answer lets the dialog manager set the focus to the control it proposed in wparam.
    return 1;
  }
  return 0;
}

TEST_F(Templates, DialogUnitsComeFromTheAverageWidthAndHeightOfTheFont) {
  Size sys = dialog_base_units(0);
  // The system font: 8 pixels across on average (rounded from the 52 letters), 16 high.
  EXPECT_GT(sys.cx, 4);
  EXPECT_GT(sys.cy, 10);
  // A horizontal unit is a quarter of the average width and a vertical one an eighth of the
  // height, so (4, 8) gives exactly one base unit each way, and so does the width from 4 to 8.
  Rect r = dialog_units_to_pixels(0, {4, 8, 8, 16});
  EXPECT_EQ(r.left, sys.cx);
  EXPECT_EQ(r.top, sys.cy);
  EXPECT_EQ(r.width(), sys.cx);
  font::FontRequest big;
  // A negative height asks for the size of the characters themselves, 40 pixels, without the
  // leading above them.
  big.height = -40;
  big.face = "Courier New";
  Handle f = gdi::create_font(big);
  EXPECT_GT(dialog_base_units(f).cy, 2 * sys.cy) << "a larger font makes larger units";
  gdi::delete_object(f);
}

TEST_F(Templates, ADialogIsMadeWithItsControlsFontAndInitialMessage) {
  static const DialogItemTemplate items[] = {
      {"STATIC", "&Name:", ws::Visible, 4, 4, 40, 8, 100},
      {"BUTTON", "OK", ws::Visible | ws::TabStop | bs::DefPushButton, 4, 20, 40, 14, 1},
      {"BUTTON", "Abbruch", ws::Visible | ws::TabStop, 50, 20, 40, 14, 2},
  };
  // The size 100 by 40 and the position (10, 10) are in dialog units of the template's own font,
  // so the pixel values below are worked out with that font.
  DialogTemplate t{"T", ws::Popup | ws::Caption | ws::SysMenu | ds::ModalFrame | ws::Visible, 10, 10, 100, 40,
                   "Probe", "Helv", 8, nullptr, items, 3};
  Handle owner = top(50, 50, 300, 200);
  init_dialogs().clear();
  Handle dlg = create_dialog(t, owner, &init_proc, 77);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(get_window_text(dlg), "Probe");
  Handle font = dialog_font(dlg);
  ASSERT_TRUE(font);
  EXPECT_EQ(send_message(dlg, msg::GetFont), font);
  Rect client_du = dialog_units_to_pixels(font, {0, 0, 100, 40});
  EXPECT_EQ(get_client_rect(dlg).width(), client_du.width()) << "the template's size is the client area's";
  EXPECT_EQ(get_client_rect(dlg).height(), client_du.height());
  // An empty rectangle, used just to convert the point (10, 10).
  Rect at = dialog_units_to_pixels(font, {10, 10, 10, 10});
  Point org = client_to_screen(owner, {0, 0});
  EXPECT_EQ(get_window_rect(dlg).left, org.x + at.left) << "placed relative to the owner's client area";
  // The template asks for the modal frame in its dialog style; creation turns that into the
  // extended window style.
  EXPECT_TRUE(get_window_long(dlg, gw::ExStyle) & ws_ex::DlgModalFrame);
  Handle ok = get_dlg_item(dlg, 1);
  ASSERT_TRUE(ok);
  EXPECT_EQ(class_name(ok), "BUTTON");
  EXPECT_EQ(send_message(ok, msg::GetFont), font) << "each control gets the dialog font";
  Rect okr = get_window_rect(ok);
  // The button's (4, 20) with its size of 40 by 14, written as edges: 4 + 40 = 44 and 20 + 14 =
  // 34.
  Rect ok_px = dialog_units_to_pixels(font, {4, 20, 44, 34});
  EXPECT_EQ(okr.width(), ok_px.width());
  ASSERT_EQ(init_dialogs().size(), 1u);
  // The label comes first in the template but has no tab stop, so OK is the control proposed for
  // the focus.
  EXPECT_EQ(init_dialogs()[0], (std::pair<uint16_t, uint16_t>{ok, 77})) << "the first tab stop and the parameter";
  EXPECT_EQ(get_focus(), ok) << "the procedure answered true";
  EXPECT_TRUE(is_window_visible(dlg));
  destroy_window(dlg);
  EXPECT_NE(gdi::object_type(font), ObjectType::Font) << "the dialog's font goes with it";
}

TEST_F(Templates, AModalDialogFromATemplateEndsWithItsResult) {
  static const DialogItemTemplate items[] = {{"BUTTON", "OK", ws::Visible | ws::TabStop | bs::DefPushButton, 4, 4, 40, 14, 1}};
  DialogTemplate t{"M", ws::Popup | ws::Caption | ds::ModalFrame, 0, 0, 60, 30, "Modal", nullptr, 0, nullptr, items, 1};
  Handle owner = top(0, 0, 300, 200);
  // The dialog call returns only when the dialog ends, so the step that ends it is queued first
  // and runs when the modal loop waits.
  idle_steps().push_back([] {
    Handle dlg = get_active_window();
    end_modal(dlg, 42);
  });
  EXPECT_EQ(dialog_box(t, owner, nullptr, 0), 42);
  // The owner is disabled while a modal dialog runs and must be usable again afterwards.
  EXPECT_TRUE(is_window_enabled(owner));
}

TEST_F(Templates, AMenuTemplateMakesTheBarWithItsPopups) {
  // The last number is the nesting depth: an item belongs to the nearest pop-up before it that is
  // one level higher. So Tief at 2 lies in Mehr, and Ende at 1 is back in Datei.
  static const MenuItemTemplate items[] = {
      {"&Datei", 0, mf::Popup, 0}, {"&Neu", 10, 0, 1}, {"", 0, mf::Separator, 1}, {"Mehr", 0, mf::Popup, 1},
      {"Tief", 30, mf::Grayed, 2}, {"&Ende", 11, 0, 1}, {"\xA9", 32767, 0, 0},
  };
  Handle bar = load_menu({"M", items, 7});
  ASSERT_TRUE(bar);
  // Of the seven entries two have depth 0, and those make the bar.
  EXPECT_EQ(get_menu_item_count(bar), 2);
  EXPECT_EQ(get_menu_item_id(bar, 1), 32767);
  EXPECT_EQ(get_menu_string(bar, 11, mf::ByCommand), "&Ende");
  // Found from the bar by its identifier, through two levels of pop-ups.
  EXPECT_EQ(get_menu_state(bar, 30, mf::ByCommand) & mf::Grayed, mf::Grayed);
  // The bar was not given to a window, which would have destroyed it along with itself.
  destroy_menu(bar);
}

}  // namespace
}  // namespace zintar::platform::user::test

namespace zintar::platform::user::test {
namespace {

TEST_F(Templates, TheDefaultButtonFollowsTheFocusAmongPushButtons) {
  static const DialogItemTemplate items[] = {
      {"EDIT", "", ws::Visible | ws::TabStop | ws::Border, 4, 4, 60, 12, 10},
      {"BUTTON", "OK", ws::Visible | ws::TabStop | bs::DefPushButton, 4, 20, 40, 14, 1},
      {"BUTTON", "Abbruch", ws::Visible | ws::TabStop, 50, 20, 40, 14, 2},
  };
  DialogTemplate t{"T", ws::Popup | ws::Caption | ds::ModalFrame | ws::Visible, 0, 0, 100, 40, "Probe", nullptr, 0,
                   nullptr, items, 3};
  Handle dlg = create_dialog(t, 0, nullptr, 0);
  ASSERT_TRUE(dlg);
  Handle edit = get_dlg_item(dlg, 10), ok = get_dlg_item(dlg, 1), cancel = get_dlg_item(dlg, 2);
  // The low four bits of a button's style hold its kind, which is where the default mark is kept.
  auto kind = [](Handle h) { return get_style(h) & 0x0F; };
  // Hands a Tab key-down straight to the dialog's keyboard handling, addressed to the focused
  // control, without going through the queue.
  auto tab = [&] {
    Message m;
    m.hwnd = get_focus();
    m.message = msg::KeyDown;
    m.wparam = vk::Tab;
    is_dialog_message(dlg, m);
  };
  set_focus(edit);
  tab();  // to OK
  tab();  // to Abbruch
  EXPECT_EQ(get_focus(), cancel);
  // The push button with the focus takes over the default mark and OK loses it, so that one button
  // has it at a time.
  EXPECT_EQ(kind(cancel), bs::DefPushButton);
  EXPECT_EQ(kind(ok), bs::PushButton);
  // Abbruch is the last tab stop, so this wraps round to the first.
  tab();  // to the field
  EXPECT_EQ(get_focus(), edit);
  EXPECT_EQ(kind(ok), bs::DefPushButton) << "back to the dialog's default";
  EXPECT_EQ(kind(cancel), bs::PushButton);
}

}  // namespace
}  // namespace zintar::platform::user::test
