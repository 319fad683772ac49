// Menus (items by identifier and position, the bar, tracking with the mouse and the keys)
// and dialogs (the keyboard interface, message boxes).
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "platform/user/message_box_window.h"
#include "platform/user/vk.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

using Menus = UserTest;
using Dialogs = UserTest;

TEST_F(Menus, ItemsAreFoundByIdentifierInPopupsToo) {
  Handle bar = create_menu(), file = create_popup_menu(), sub = create_popup_menu();
  ASSERT_TRUE(append_menu(bar, 0, 10, "&Eins"));
  ASSERT_TRUE(append_menu(sub, 0, 30, "Drei"));
  ASSERT_TRUE(append_menu(file, 0, 20, "Zwei"));
  ASSERT_TRUE(append_menu(file, mf::Popup, sub, "Mehr"));
  ASSERT_TRUE(append_menu(bar, mf::Popup, file, "&Datei"));
  EXPECT_EQ(get_menu_string(bar, 30, mf::ByCommand), "Drei");
  EXPECT_EQ(check_menu_item(bar, 30, mf::Checked), 0);
  EXPECT_EQ(get_menu_state(bar, 30, mf::ByCommand) & mf::Checked, mf::Checked);
  EXPECT_EQ(enable_menu_item(bar, 20, mf::Grayed), 0);
  EXPECT_EQ(find_menu_item(bar, 20)->flags & mf::Grayed, mf::Grayed);
  EXPECT_EQ(check_menu_item(bar, 99, mf::Checked), -1);
  ASSERT_TRUE(insert_menu(bar, 10, 0, 11, "Vorher"));
  EXPECT_EQ(get_menu_item_id(bar, 0), 11);
  // Removing a pop-up item keeps its menu; deleting destroys it.
  ASSERT_TRUE(remove_menu(bar, 2, mf::ByPosition));
  EXPECT_TRUE(is_menu(file));
  EXPECT_EQ(find_menu_item(bar, 20), nullptr);
  ASSERT_TRUE(append_menu(bar, mf::Popup, file, "&Datei"));
  ASSERT_TRUE(delete_menu(bar, 2, mf::ByPosition));
  EXPECT_FALSE(is_menu(file));
  EXPECT_FALSE(is_menu(sub));
  EXPECT_FALSE(append_menu(0x3456, 0, 1, "x"));
  EXPECT_FALSE(append_menu(bar, mf::Popup, 0x3456, "x"));
}

TEST_F(Menus, ClickingABarItemAndThenAPopupItemPostsItsCommand) {
  Handle bar = create_menu(), file = create_popup_menu();
  append_menu(file, 0, 42, "&Neu");
  append_menu(bar, mf::Popup, file, "&Datei");
  Handle w = top(0, 0, 300, 200, ws::OverlappedWindow | ws::Visible, bar);
  pump();
  Point item{w ? 4 + 10 : 0, 4 + 20 + 5};  // inside the bar item "Datei"
  // The pop-up opens below the bar; its first item lies a few pixels under the bar.
  Point choice{item.x, 4 + 20 + 19 + 8};
  idle_steps().push_back([=] { input_mouse_button(0, false, item); });
  idle_steps().push_back([=] {
    input_mouse_move(choice);
    input_mouse_button(0, true, choice);
  });
  idle_steps().push_back([=] { input_mouse_button(0, false, choice); });
  input_mouse_button(0, true, item);
  received().clear();
  pump();
  bool got = false;
  for (const auto& r : received()) got |= r.hwnd == w && r.message == msg::Command && r.wparam == 42 && r.lparam == 0;
  EXPECT_TRUE(got);
}

TEST_F(Menus, TheKeyboardWalksThePopupAndEscapeCancels) {
  Handle popup = create_popup_menu();
  append_menu(popup, 0, 1, "A");
  append_menu(popup, mf::Separator, 0, "");
  append_menu(popup, mf::Grayed, 2, "B");
  append_menu(popup, 0, 3, "C");
  Handle w = top(0, 0, 300, 200);
  pump();
  idle_steps().push_back([] {
    for (uint8_t k : {vk::Down, vk::Down, vk::Down}) {  // A, B (the separator is skipped), C
      input_key(k, true);
      input_key(k, false);
    }
    input_key(vk::Return, true);
  });
  EXPECT_EQ(track_popup_menu(popup, kTpmReturnCmd, 50, 50, w), 3);
  idle_steps().push_back([] { input_key(vk::Escape, true); });
  EXPECT_EQ(track_popup_menu(popup, kTpmReturnCmd, 50, 50, w), 0);
  // A greyed item cannot be chosen.
  idle_steps().push_back([] {
    for (uint8_t k : {vk::Down, vk::Down, vk::Return}) {
      input_key(k, true);
      input_key(k, false);
    }
  });
  idle_steps().push_back([] { input_key(vk::Escape, true); });
  EXPECT_EQ(track_popup_menu(popup, kTpmReturnCmd, 50, 50, w), 0);
}

TEST_F(Menus, TheSystemMenuIsGermanAndFollowsTheWindowState) {
  Handle w = top(0, 0, 300, 200);
  Handle sys = get_system_menu(w, false);
  ASSERT_TRUE(is_menu(sys));
  EXPECT_EQ(get_menu_string(sys, sc::Close, mf::ByCommand), "&Schlie\xDF" "en\tAlt+F4");
  // Choosing "Schließen" from it posts the close command.
  idle_steps().push_back([] {
    input_key('S', true);
    input_key('S', false);
  });
  track_system_menu(w, true);
  Message m;
  bool close = false;
  while (peek_message(m))
    if (m.message == msg::SysCommand && m.wparam == sc::Close) close = true;
  EXPECT_TRUE(close);
  EXPECT_EQ(get_system_menu(w, true), 0);
  EXPECT_FALSE(is_menu(sys));
}

TEST_F(Dialogs, TabEnterAndEscapeWorkTheDialog) {
  CreateParams p;
  p.class_name = kDialogClass;
  p.style = ws::Popup | ws::Caption | ws::Visible;
  p.width = 200;
  p.height = 100;
  Handle d = create_window(p);
  static std::vector<std::pair<uint16_t, intptr_t>> commands;
  commands.clear();
  set_dialog_proc(d, [](Handle, uint16_t m, uint16_t wp, intptr_t lp) -> int32_t {
    if (m == msg::Command) commands.push_back({wp, lp});
    return 0;
  });
  Handle a = child(d, 10, 10, 50, 20, 1, "BUTTON", ws::TabStop | uint32_t{bs::DefPushButton});
  Handle b = child(d, 70, 10, 50, 20, 2, "BUTTON", ws::TabStop);
  child(d, 130, 10, 50, 20, 3, "BUTTON", ws::TabStop | ws::Disabled);
  set_focus(a);
  auto feed = [&](uint8_t k) {
    input_key(k, true);
    input_key(k, false);
    Message m;
    while (peek_message(m)) is_dialog_message(d, m);
  };
  feed(vk::Tab);
  EXPECT_EQ(get_focus(), b);
  feed(vk::Tab);  // the disabled button is skipped
  EXPECT_EQ(get_focus(), a);
  feed(vk::Return);
  feed(vk::Escape);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], (std::pair<uint16_t, intptr_t>{kIdOk, 0}));
  EXPECT_EQ(commands[1], (std::pair<uint16_t, intptr_t>{kIdCancel, 0}));
  // Space on a focused button clicks it: the command names the control.
  feed(vk::Space);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[2].first, 1);
  EXPECT_EQ(lo_word(commands[2].second), a);
}

TEST_F(Dialogs, AMessageBoxReturnsTheButtonPressed) {
  Handle w = top(0, 0, 300, 200);
  pump();
  MessageBoxRequest r;
  r.owner = w;
  r.text = "Weiter?";
  r.caption = "Frage";
  r.style = kMbYesNo | kMbIconQuestion;
  // A scripted answer presses "Nein".
  idle_steps().push_back([] { answer_sink()(kIdNo); });
  EXPECT_EQ(window_message_boxes().show(r), kIdNo);
  EXPECT_TRUE(is_window_enabled(w));  // the owner is usable again
  // Enter takes the default button; the second one here.
  r.style = kMbOkCancel | kMbDefButton2;
  idle_steps().push_back([] {
    input_key(vk::Return, true);
    input_key(vk::Return, false);
  });
  EXPECT_EQ(window_message_boxes().show(r), kIdCancel);
  // An answer the box has no button for is refused, the next one is taken.
  r.style = kMbOk;
  idle_steps().push_back([] { answer_sink()(kIdYes); });
  idle_steps().push_back([] { answer_sink()(kIdOk); });
  EXPECT_EQ(window_message_boxes().show(r), kIdOk);
  EXPECT_EQ(answer_sink(), nullptr);
}

// Escape and the close command end a box only where it has a cancel-like button: Cancel
// where there is one, OK for a box with only OK; Yes/No and Abort/Retry/Ignore stay open
// until a button is pressed.
struct BoxEscape {
  uint32_t style;
  int on_escape;  // 0: the box stays open
};

class BoxEscapes : public UserTest, public ::testing::WithParamInterface<BoxEscape> {};

TEST_P(BoxEscapes, EscapeAndCloseNeedACancelLikeButton) {
  const BoxEscape& c = GetParam();
  Handle w = top(0, 0, 300, 200);
  pump();
  MessageBoxRequest r;
  r.owner = w;
  r.text = "Weiter?";
  r.caption = "Frage";
  r.style = c.style | kMbIconExclamation;
  int count = 0;
  const int* ids = message_box_buttons(c.style, count);
  int first = ids[0];
  for (bool by_close : {false, true}) {
    bool pressed = false;
    idle_steps().push_back([by_close] {
      if (by_close) {
        send_message(get_active_window(), msg::SysCommand, sc::Close, 0);
      } else {
        input_key(vk::Escape, true);
        input_key(vk::Escape, false);
      }
    });
    // Where Escape does nothing, the first button ends the box.
    idle_steps().push_back([first, &pressed] {
      pressed = true;
      if (answer_sink()) answer_sink()(first);
    });
    EXPECT_EQ(window_message_boxes().show(r), c.on_escape ? c.on_escape : first)
        << "style " << c.style << (by_close ? " closed" : " escaped");
    EXPECT_EQ(pressed, c.on_escape == 0) << "style " << c.style << (by_close ? " closed" : " escaped");
    idle_steps().clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, BoxEscapes,
                         ::testing::Values(BoxEscape{kMbOk, kIdOk}, BoxEscape{kMbOkCancel, kIdCancel},
                                           BoxEscape{kMbAbortRetryIgnore, 0}, BoxEscape{kMbYesNoCancel, kIdCancel},
                                           BoxEscape{kMbYesNo, 0}, BoxEscape{kMbRetryCancel, kIdCancel}),
                         [](const auto& info) { return "style" + std::to_string(info.param.style); });

// Word-wrapped text keeps the blanks between words on a line (an error box's position text
// "Zeile      3 !" is aligned with them) and drops those at a line break.
TEST_F(Dialogs, WordBreakKeepsRunsOfBlanks) {
  Handle dc = get_dc(0);
  gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  auto size_of = [&](const char* text, int width) {
    Rect r{0, 0, width, 0};
    draw_text(dc, text, r, dt::WordBreak | dt::CalcRect | dt::NoPrefix);
    return r;
  };
  int one = size_of("Zeile 3 !", 400).width();
  Rect six = size_of("Zeile      3 !", 400);
  EXPECT_EQ(six.width(), one + 5 * gdi::get_text_extent(dc, " ").cx);
  // Broken into two lines, the blanks at the break do not widen either line.
  Rect broken = size_of("Zeile      Zeile", gdi::get_text_extent(dc, "Zeile  ").cx);
  EXPECT_EQ(broken.width(), gdi::get_text_extent(dc, "Zeile").cx);
  EXPECT_EQ(broken.height(), 2 * size_of("Zeile", 400).height());
  release_dc(0, dc);
}

}  // namespace
}  // namespace zintar::platform::user::test
