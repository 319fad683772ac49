// Services of the window manager that controls build on: timers and the caret.
#include "platform/user/user_state.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

using Timers = UserTest;

std::vector<uint16_t> timer_ids(Handle h) {
  std::vector<uint16_t> r;
  for (const auto& x : received())
    if (x.hwnd == h && x.message == msg::Timer) r.push_back(x.wparam);
  return r;
}

// Blocks once and handles what comes, as a program's message loop does.
void one_wait() {
  Message m;
  if (get_message(m)) dispatch_message(m);
}

TEST_F(Timers, AreReportedOnlyWhenDueAndAfterPostedMessages) {
  Handle w = top(10, 10, 200, 100);
  pump();
  ASSERT_EQ(set_timer(w, 7, 50), 7);
  received().clear();
  pump();
  EXPECT_TRUE(timer_ids(w).empty()) << "not due yet";
  // A blocking wait without input moves the clock on to the timer instead of sleeping.
  uint32_t before = tick_count();
  post_message(w, msg::User + 1);
  one_wait();
  EXPECT_EQ(messages_of(w).back(), msg::User + 1) << "the posted message comes first";
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{7});
  EXPECT_GE(tick_count() - before, 50u);
  // One message per interval, however long it waited.
  received().clear();
  pump();
  EXPECT_TRUE(timer_ids(w).empty());
}

TEST_F(Timers, SetAgainRestartsKillStopsAndTheWindowTakesThemAlong) {
  Handle w = top(10, 10, 200, 100);
  pump();
  set_timer(w, 1, 30);
  set_timer(w, 2, 1000);
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{1});
  EXPECT_TRUE(kill_timer(w, 1));
  EXPECT_FALSE(kill_timer(w, 1));
  EXPECT_FALSE(kill_timer(w, 9));
  received().clear();
  one_wait();
  EXPECT_EQ(timer_ids(w), std::vector<uint16_t>{2});
  EXPECT_TRUE(timers_active());
  destroy_window(w);
  EXPECT_FALSE(timers_active());
  EXPECT_EQ(set_timer(0x4567, 1, 10), 0) << "a made-up window gets no timer";
}

int g_proc_calls = 0;
uint16_t g_proc_id = 0;
void count_proc(Handle, uint16_t m, uint16_t id, uint32_t) {
  if (m == msg::Timer) ++g_proc_calls;
  g_proc_id = id;
}

TEST_F(Timers, ATimerWithoutAWindowCallsItsProcedureFromDispatch) {
  g_proc_calls = 0;
  uint16_t id = set_timer(0, 0, 20, &count_proc);
  ASSERT_NE(id, 0);
  EXPECT_NE(set_timer(0, 0, 20, &count_proc), id) << "each gets its own identifier";
  kill_timer(0, static_cast<uint16_t>(id + 1));
  one_wait();
  EXPECT_EQ(g_proc_calls, 1);
  EXPECT_EQ(g_proc_id, id);
  // A forged timer message with a procedure address that no timer has calls nothing.
  kill_timer(0, id);
  Message fake;
  fake.message = msg::Timer;
  fake.wparam = id;
  fake.lparam = reinterpret_cast<intptr_t>(&count_proc);
  dispatch_message(fake);
  EXPECT_EQ(g_proc_calls, 1);
}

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
  EXPECT_EQ(at(11, 21), gdi::rgb(0, 0, 0));
  EXPECT_EQ(at(12, 10), gdi::rgb(255, 255, 255));
  hide_caret(w);
  hide_caret(w);
  show_caret(w);
  EXPECT_EQ(at(10, 10), gdi::rgb(255, 255, 255)) << "two hides need two shows";
  show_caret(0);
  EXPECT_EQ(at(10, 10), gdi::rgb(0, 0, 0));
  // Moving takes it along without leaving pixels behind.
  set_caret_pos(30, 40);
  EXPECT_EQ(at(10, 10), gdi::rgb(255, 255, 255));
  EXPECT_EQ(at(30, 40), gdi::rgb(0, 0, 0));
  EXPECT_EQ(get_caret_pos().x, 30);
  EXPECT_FALSE(show_caret(0x4567)) << "another window's show does nothing";
  destroy_caret();
  EXPECT_EQ(at(30, 40), gdi::rgb(255, 255, 255));
  EXPECT_EQ(caret_owner(), 0);
}

TEST_F(CaretFixture, SurvivesARepaintOfItsWindowWithoutLeavingAnInvertedSpot) {
  create_caret(w, 4, 4);
  set_caret_pos(20, 20);
  show_caret(w);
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
  detail::state().skipped_ms += 5;
  pump();
  EXPECT_EQ(at(0, 0), gdi::rgb(0, 0, 0)) << "headless: steady";
  static int host_calls = 0;
  set_host_pump([](bool) { ++host_calls; });
  for (int i = 0; i < 64; ++i) {
    Message m;
    peek_message(m);
  }
  set_host_pump(nullptr);
  ASSERT_GT(host_calls, 0);
  EXPECT_EQ(at(0, 0), gdi::rgb(255, 255, 255)) << "blinked off";
}

}  // namespace
}  // namespace zintar::platform::user::test
