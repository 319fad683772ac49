// --record and the controls: a person's input given as the SDL display gives it (each host
// event recorded, then queued) to a dialog's field, list, combo box and button comes out of
// the recorder as the control events, with the keys that act on the dialog as keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/recorder.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/keyboard_layout.h"
#include "platform/user/vk.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

class Recording : public UserTest {
 protected:
  Handle w = 0, dlg = 0;
  std::string file;
  void SetUp() override {
    UserTest::SetUp();
    w = top(0, 0, 400, 300);
    static const DialogItemTemplate items[] = {
        {"EDIT", "", ws::Visible | ws::TabStop | ws::Border | es::AutoHScroll, 4, 4, 80, 12, 14},
        {"LISTBOX", "", ws::Visible | ws::TabStop | ws::Border | lbs::Notify, 4, 20, 80, 40, 20},
        {"COMBOBOX", "", ws::Visible | ws::TabStop | ws::VScroll | cbs::DropDownList | cbs::HasStrings, 90, 4, 60, 60, 30},
        {"BUTTON", "&OK", ws::Visible | ws::TabStop | bs::DefPushButton, 90, 44, 40, 14, 1},
    };
    DialogTemplate t{"R", ws::Popup | ws::Caption | ds::ModalFrame | ws::Visible, 10, 10, 160, 70, "Aufnahme", nullptr,
                     0, nullptr, items, 4};
    dlg = create_dialog(t, w, nullptr, 0);
    ASSERT_TRUE(dlg);
    for (const char* s : {"Apfel", "Birne", "Kirsche"}) {
      send_message(get_dlg_item(dlg, 20), lb::AddString, 0, reinterpret_cast<intptr_t>(s));
      send_message(get_dlg_item(dlg, 30), cb::AddString, 0, reinterpret_cast<intptr_t>(s));
    }
    feed();
    file = (std::filesystem::temp_directory_path() / ("zintar-user-rec-" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(recorder().open(file));
    recorder().set_waiting(true);  // input from a real window, the program waiting
  }
  void TearDown() override {
    recorder().close();
    std::filesystem::remove(file);
    UserTest::TearDown();
  }
  // The dialog's messages as a modal loop hands them on.
  void feed() {
    Message m;
    for (int guard = 0; guard < 10000 && peek_message(m); ++guard)
      if (!is_dialog_message(dlg, m)) {
        translate_message(m);
        dispatch_message(m);
      }
  }
  // As the SDL display: with Alt held the window system makes the characters itself.
  void host_key(uint8_t k, bool down) {
    if (k == vk::Menu) alt = down;
    recorder().host_key(k, down);
    input_key(k, down, !alt);
  }
  bool alt = false;
  void press(uint8_t k) {
    host_key(k, true);
    host_key(k, false);
    feed();
  }
  // A typed letter: its key, the host's text, the release.
  void type(char c) {
    uint8_t k = 0;
    bool shift = false;
    ASSERT_TRUE(char_key(static_cast<uint8_t>(c), k, shift));
    if (shift) host_key(vk::Shift, true);
    host_key(k, true);
    input_char(static_cast<uint8_t>(c));
    host_key(k, false);
    if (shift) host_key(vk::Shift, false);
    feed();
  }
  void click_screen(Point s) {
    recorder().host_move(s.x, s.y);
    input_mouse_move(s);
    recorder().host_button(0, true, s.x, s.y);
    input_mouse_button(0, true, s);
    feed();
    recorder().host_button(0, false, s.x, s.y);
    input_mouse_button(0, false, s);
    feed();
  }
  void click(uint16_t id) {
    Rect r = get_window_rect(get_dlg_item(dlg, id));
    click_screen({r.left + r.width() / 2, r.top + r.height() / 2});
  }
  std::vector<std::string> recorded() {
    recorder().close();
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
      if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
  }
  static std::vector<std::string> without_moves(const std::vector<std::string>& v) {
    std::vector<std::string> out;
    for (const auto& l : v)
      if (l.rfind("move ", 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(Recording, EachControlsInputBecomesItsEvent) {
  click(14);        // into the field
  type('A');        // with Shift
  type('b');
  press(vk::Back);  // a deletion is a change too
  type('c');
  press(vk::Tab);   // to the list: the field's change is finished
  press(vk::Down);  // the list's choice moves with a key
  press(vk::Down);
  Handle combo = get_dlg_item(dlg, 30);
  click(30);        // the combo box drops its list ...
  Rect cr = get_window_rect(combo);
  int ih = send_message(combo, cb::GetItemHeight, 0);
  click_screen({cr.left + 10, cr.bottom + 1 + 2 * ih + ih / 2});  // ... and its third item is chosen
  host_key(vk::Menu, true);  // Alt+O: the button's mnemonic
  press('O');
  host_key(vk::Menu, false);
  feed();
  click(1);
  press(vk::Space);  // the button has the focus now
  press(vk::Return);  // the dialog's own key
  EXPECT_EQ(send_message(get_dlg_item(dlg, 20), lb::GetCurSel), 1);
  EXPECT_EQ(send_message(combo, cb::GetCurSel), 2);
  EXPECT_EQ(get_window_text(get_dlg_item(dlg, 14)), "Ac");
  std::vector<std::string> want = {"press 14", "text 14 \"Ac\"", "keydown 9", "keyup 9", "select 20 0",
                                   "select 20 1", "select 30 2", "keydown 18", "press 1", "keyup 18",
                                   "press 1", "press 1", "keydown 13", "keyup 13"};
  EXPECT_EQ(without_moves(recorded()), want);
}

// Input the program's own calls make, and a headless run's input, are left alone.
TEST_F(Recording, OnlyAPersonsInputInARealWindowIsTaken) {
  Handle field = get_dlg_item(dlg, 14);
  set_focus(field);
  send_message(field, msg::Char, 'x');  // not from the queue: no input is being handled
  send_message(get_dlg_item(dlg, 20), lb::SetCurSel, 2);
  EXPECT_EQ(get_window_text(field), "x");
  EXPECT_TRUE(recorded().empty());
  // A headless run's recorder has no real window: the scripted events stand as written.
  ASSERT_TRUE(recorder().open(file));
  ScriptEvent e;
  e.kind = "press";
  e.args = {"1"};
  recorder().scripted(e);
  input_mouse_move(client_to_screen(get_dlg_item(dlg, 1), {5, 5}));
  input_mouse_button(0, true, client_to_screen(get_dlg_item(dlg, 1), {5, 5}));
  input_mouse_button(0, false, client_to_screen(get_dlg_item(dlg, 1), {5, 5}));
  feed();
  EXPECT_EQ(recorded(), std::vector<std::string>{"press 1"});
}

}  // namespace
}  // namespace zintar::platform::user::test
