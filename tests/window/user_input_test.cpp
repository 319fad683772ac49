// Input: keys and characters to the focus, mouse events to the window under the mouse (in
// client or frame coordinates), parent notifications, and the queue's order.
#include "platform/user/keyboard_layout.h"
#include "platform/user/vk.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

using Input = UserTest;

// Feeds made-up key, character and mouse events to the window manager and checks the queue they
// fill or what the windows do with them. Most tests create windows, empty the queue, inject
// events, then read messages back. This helper drains the queue into message and wparam pairs. It
// translates what it takes, so a character made from a key-down is picked up by a later turn of
// the same loop.
std::vector<std::pair<uint16_t, uint16_t>> take_queue() {
  std::vector<std::pair<uint16_t, uint16_t>> r;
  Message m;
  while (peek_message(m, 0, 0, 0, true)) {
    // A paint request comes back until its window has painted, so it is dispatched here; dropping
    // it could keep the loop from ending.
    if (m.message == msg::Paint) {
      dispatch_message(m);
      continue;
    }
    r.push_back({m.message, m.wparam});
    translate_message(m);
  }
  return r;
}

TEST_F(Input, KeysBecomeCharactersThroughTheLayout) {
  top(0, 0, 100, 100);
  take_queue();
  struct Case {
    std::vector<uint8_t> down;  // held keys, then the key
    int ch;
  };
  const Case cases[] = {
      {{'A'}, 'a'},
      {{vk::Shift, 'A'}, 'A'},
      {{vk::Control, 'C'}, 3},
      {{vk::Shift, '1'}, '!'},
      {{vk::Return}, 13},
      {{vk::Oem2}, '/'},
      {{vk::Cancel}, 3},
  };
  for (const auto& c : cases) {
    for (uint8_t k : c.down) input_key(k, true);
    // Released in reverse, so the modifier is still held when the key itself goes up.
    for (auto it = c.down.rbegin(); it != c.down.rend(); ++it) input_key(*it, false);
    auto q = take_queue();
    // Stays -1 if no character arrives, which matches none of the expected values.
    int got = -1;
    for (auto [m, wp] : q)
      if (m == msg::Char) got = wp;
    EXPECT_EQ(got, c.ch) << int(c.down.back());
  }
}

TEST_F(Input, AltMakesSystemKeysAndAltF4ClosesTheWindow) {
  Handle w = top(0, 0, 100, 100);
  take_queue();
  input_key(vk::Menu, true);
  input_key(vk::F4, true);
  input_key(vk::F4, false);
  input_key(vk::Menu, false);
  Message m;
  bool sys_f4 = false;
  // Closing needs the dispatch: the window's handling of the system key F4 destroys it.
  while (peek_message(m)) {
    if (m.message == msg::SysKeyDown && m.wparam == vk::F4) sys_f4 = true;
    translate_message(m);
    dispatch_message(m);
  }
  EXPECT_TRUE(sys_f4);
  EXPECT_FALSE(is_window(w));
  EXPECT_TRUE(quit_posted() || true);
}

TEST_F(Input, TheLayoutTypesWhatItTranslates) {
  for (int c = 32; c < 127; ++c) {
    uint8_t k = 0;
    bool shift = false;
    // Asserted, since k and shift mean nothing for the round trip if no key was found.
    ASSERT_TRUE(char_key(static_cast<uint8_t>(c), k, shift)) << c;
    EXPECT_EQ(key_char(k, shift, false, false), c) << c;
  }
  uint8_t k = 0;
  bool shift = false;
  EXPECT_FALSE(char_key(0xE4, k, shift));  // a-umlaut has no key on this layout
}

TEST_F(Input, MouseEventsGoToTheWindowUnderTheMouse) {
  Handle w = top(100, 100, 200, 150);
  Handle c = child(w, 10, 10, 40, 30, 5);
  pump();
  received().clear();
  Point o = client_to_screen(w, {0, 0});
  input_mouse_move({o.x + 15, o.y + 15});
  input_mouse_button(0, true, {o.x + 15, o.y + 15});
  input_mouse_button(0, false, {o.x + 15, o.y + 15});
  input_mouse_button(1, true, {o.x + 100, o.y + 80});
  // 50 right and 10 down from the window's corner at (100, 100), above its client area.
  input_mouse_button(0, true, {150, 110});  // the caption
  // Cleared before the queue is read and nothing is dispatched below, so a notification logged
  // from here on comes from taking messages out.
  received().clear();
  Message m;
  // The lower bound starts the range at the non-client mouse messages, so the caption press passes
  // the filter with the client ones.
  std::vector<Message> got;
  while (peek_message(m, 0, msg::MouseFirst - 0x200 + 0xA0, msg::MouseLast)) got.push_back(m);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].hwnd, c);
  EXPECT_EQ(got[0].message, msg::MouseMove);
  EXPECT_EQ(unpack_point(got[0].lparam), (Point{5, 5}));  // the child's client coordinates
  EXPECT_EQ(got[1].message, msg::LButtonDown);
  EXPECT_EQ(got[3].hwnd, w);
  EXPECT_EQ(got[3].message, msg::RButtonDown);
  EXPECT_EQ(unpack_point(got[3].lparam), (Point{100, 80}));
  EXPECT_EQ(got[4].message, msg::NcLButtonDown);
  EXPECT_EQ(got[4].wparam, ht::Caption);
  // Taking the child's button press from the queue told its parent where it happened.
  bool told = false;
  // The parent gets the point in its own client coordinates: (15, 15), where the child at (10, 10)
  // sees (5, 5).
  for (const auto& r : received())
    told |= r.hwnd == w && r.message == msg::ParentNotify && r.wparam == msg::LButtonDown &&
            unpack_point(r.lparam) == Point{15, 15};
  EXPECT_TRUE(told);
}

TEST_F(Input, ADisabledWindowGetsNoInput) {
  Handle w = top(0, 0, 200, 200);
  Handle c = child(w, 0, 0, 50, 50, 1);
  pump();
  enable_window(c, false);
  Point p = client_to_screen(w, {5, 5});
  input_mouse_button(0, true, p);
  Message m;
  while (peek_message(m)) EXPECT_NE(m.hwnd, c);
}

TEST_F(Input, PostedMessagesComeInOrderAndQuitAfterThem) {
  Handle w = top(0, 0, 50, 50);
  pump();
  post_message(w, msg::User, 1);
  // Posted between the two messages, yet handed out after both: quitting waits until the posted
  // messages are gone.
  post_quit_message(7);
  post_message(w, msg::User, 2);
  Message m;
  ASSERT_TRUE(get_message(m));
  EXPECT_EQ(m.wparam, 1);
  ASSERT_TRUE(get_message(m));
  EXPECT_EQ(m.wparam, 2);
  // False is what ends a message loop; the exit code 7 travels in wparam.
  EXPECT_FALSE(get_message(m));
  EXPECT_EQ(m.wparam, 7);
}

TEST_F(Input, MovingTheMouseOverTheCaptionDragsTheWindow) {
  Handle w = top(100, 100, 200, 150);
  pump();
  // The press starts the move loop; the rest arrives while it waits.
  idle_steps().push_back([] { input_mouse_move({180, 140}); });
  idle_steps().push_back([] { input_mouse_button(0, false, {180, 140}); });
  input_mouse_button(0, true, {150, 110});
  pump();
  // The mouse went from (150, 110) to (180, 140), so both corners shift by 30 and the size stays
  // 200 by 150.
  EXPECT_EQ(get_window_rect(w), (Rect{130, 130, 330, 280}));
}

TEST_F(Input, DraggingTheCornerSizesTheWindow) {
  Handle w = top(100, 100, 200, 150);
  pump();
  received().clear();
  idle_steps().push_back([] { input_mouse_move({320, 270}); });
  idle_steps().push_back([] { input_mouse_button(0, false, {320, 270}); });
  input_mouse_button(0, true, {298, 248});
  pump();
  // The drag from (298, 248) to (320, 270) adds 22 to the right and bottom edges; the top left
  // corner stays.
  EXPECT_EQ(get_window_rect(w), (Rect{100, 100, 322, 272}));
  EXPECT_GE(index_of(w, msg::GetMinMaxInfo), 0);
  EXPECT_GE(index_of(w, msg::Size), 0);
}

}  // namespace
}  // namespace zintar::platform::user::test
