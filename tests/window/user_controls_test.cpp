// The control classes through their messages, the mouse and the keyboard.
#include <algorithm>
#include <string>

#include "platform/user/controls.h"
#include "platform/user/vk.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

// Builds controls as children of a recording window and works them in two ways: messages sent
// straight to the control, which answer at once, and mouse or keyboard input, which takes effect
// when pump() handles the queue. The window's procedure logs what the controls report back, and
// notes() filters that log down to one control's notification codes. A test that checks
// notifications clears the log just before the actions it is interested in. The plain tests beside
// the fixture ones need no window: they check text order, message classification and icon counting
// on bare values and on file images built byte by byte.
class Controls : public UserTest {
 protected:
  // Parent of the controls from make(). It is of the recording class, so their notifications land
  // in received().
  Handle w = 0;
  void SetUp() override {
    UserTest::SetUp();
    w = top(0, 0, 400, 300);
    // Handles what creating the window left waiting, so that a test's first pump deals with its
    // own input.
    pump();
  }
  Handle make(const char* cls, uint32_t style, int x, int y, int cx, int cy, uint16_t id, const char* text = "") {
    CreateParams p;
    p.class_name = cls;
    p.text = text;
    p.style = ws::Child | ws::Visible | style;
    p.x = x;
    p.y = y;
    p.width = cx;
    p.height = cy;
    p.parent = w;
    p.id = id;
    return create_window(p);
  }
  // Returns the control's answer, which for a list's add is the new item's index. wparam stays 0,
  // so messages that need an index there, such as lb::InsertString, are sent directly.
  int32_t add(Handle h, uint16_t m, const char* t) { return send_message(h, m, 0, reinterpret_cast<intptr_t>(t)); }
  // Reads an item through lb::GetText, which writes into the 300 byte buffer without being told
  // its size, so test texts must stay shorter. A negative answer becomes "<err>", which keeps a
  // bad index apart from an empty item.
  std::string item(Handle h, int i) {
    char buf[300] = {};
    int32_t n = send_message(h, lb::GetText, static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(buf));
    return n < 0 ? "<err>" : std::string(buf, static_cast<size_t>(n));
  }
  // The notification codes a control sent its parent, in order.
  std::vector<uint16_t> notes(Handle ctl) {
    std::vector<uint16_t> r;
    // A command packs two values in lparam: the control's handle in the low word and the
    // notification code in the high word. wparam plays no part here.
    for (const auto& x : received())
      if (x.hwnd == w && x.message == msg::Command && lo_word(x.lparam) == ctl) r.push_back(hi_word(x.lparam));
    return r;
  }
  // Presses and releases one key. A Shift that the caller has pressed before stays down meanwhile,
  // which is how the tests extend a selection.
  void key(uint8_t vkey) {
    input_key(vkey, true);
    input_key(vkey, false);
    pump();
  }
  // Feeds characters, not keys, so "\r" and "\b" work as Enter and Backspace. The cast keeps codes
  // above 0x7F, such as 0xE4, from turning negative where char is signed.
  void type(const std::string& s) {
    for (char c : s) input_char(static_cast<uint8_t>(c));
    pump();
  }
  // Takes a point in the control's client area and converts it, because input is given in screen
  // coordinates. With twice set, the second press follows at the same point before anything is
  // pumped, and the control sees a double click.
  void click(Handle h, Point p, bool twice = false) {
    Point s = client_to_screen(h, p);
    input_mouse_move(s);
    input_mouse_button(0, true, s);
    input_mouse_button(0, false, s);
    if (twice) {
      input_mouse_button(0, true, s);
      input_mouse_button(0, false, s);
    }
    pump();
  }
};

// The order is that of words, not of numbers or raw codes: "10" stands before "9" because '1'
// precedes '9', and a space sorts before a letter. A sharp s sorts like "ss" but just behind it,
// so Stra\xDF" "e falls between Strasse and Strat.
TEST(ListOrder, IgnoresCaseAndSortsAccentsWithTheirLetters) {
  // sign is the expected sign of comparing a with b. The literals with \xDF are split in two
  // because a hex escape would otherwise take the following 'e' as a further digit.
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"apfel", "Apfel", 0},       {"Apfel", "Birne", -1},     {"\xC4pfel", "Apfel", 1},  // Äpfel after Apfel
      {"\xC4pfel", "Birne", -1},   {"Stra\xDF" "e", "Strasse", 1}, {"stra\xDF" "e", "Strat", -1},
      {"10", "9", -1},             {"", "a", -1},              {"Zebra", "\xE4rger", 1},
      {"a b", "ab", -1},
  };
  for (const Case& c : cases) {
    int got = compare_list_texts(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since the cases fix the sign and not the size: a result of
    // 7 gives 1 - 0 = 1.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign. For \xC4pfel and Apfel the swapped call is
    // negative, and negating its -1 gives the expected 1 again.
    EXPECT_EQ(-((compare_list_texts(c.b, c.a) > 0) - (compare_list_texts(c.b, c.a) < 0)), c.sign) << "symmetric";
  }
}

// A message number alone does not tell whether lparam is an address, since the classes reuse the
// same numbers. The class name is matched without regard to case, and general messages such as
// msg::SetText count for unknown classes too.
TEST(PointerMessages, AreKnownByClass) {
  EXPECT_TRUE(message_carries_pointer("LISTBOX", lb::AddString));
  EXPECT_TRUE(message_carries_pointer("listbox", lb::GetText));
  EXPECT_FALSE(message_carries_pointer("LISTBOX", lb::GetCount));
  EXPECT_FALSE(message_carries_pointer("EDIT", em::SetSel)) << "the same number as the list's add, but a value";
  EXPECT_TRUE(message_carries_pointer("EDIT", em::GetLine));
  EXPECT_TRUE(message_carries_pointer("COMBOBOX", cb::AddString));
  EXPECT_FALSE(message_carries_pointer("COMBOBOX", cb::SetCurSel));
  EXPECT_TRUE(message_carries_pointer("BUTTON", msg::SetText));
  EXPECT_TRUE(message_carries_pointer("FENSTER", msg::GetText));
  EXPECT_TRUE(message_carries_pointer("FENSTER", msg::Timer)) << "a timer's procedure";
  EXPECT_FALSE(message_carries_pointer("BUTTON", bm::SetCheck));
}

TEST_F(Controls, ListBoxesAddInsertDeleteAndFind) {
  Handle sorted = make("LISTBOX", lbs::Sort | lbs::HasStrings | ws::Border, 10, 10, 150, 100, 1);
  for (const char* t : {"birne", "Apfel", "\xC4pfel", "apfel", "Zitrone"}) add(sorted, lb::AddString, t);
  std::vector<std::string> got;
  for (int i = 0; i < 5; ++i) got.push_back(item(sorted, i));
  // Apfel and apfel compare equal, so the one added later stands behind the earlier one. \xC4pfel
  // was added before apfel but sorts after both.
  EXPECT_EQ(got, (std::vector<std::string>{"Apfel", "apfel", "\xC4pfel", "birne", "Zitrone"}));
  Handle plain = make("LISTBOX", uint32_t{lbs::HasStrings} | ws::Border, 200, 10, 150, 100, 2);
  EXPECT_EQ(add(plain, lb::AddString, "b"), 0);
  EXPECT_EQ(add(plain, lb::AddString, "a"), 1) << "unsorted lists add at the end";
  // Inserting at 0 puts "c" in front, giving c, b, a. Index 0xFFFF means the end, so "z" becomes
  // item 3, while 9 lies beyond the four items and is refused without changing the list.
  EXPECT_EQ(send_message(plain, lb::InsertString, 0, reinterpret_cast<intptr_t>("c")), 0);
  EXPECT_EQ(send_message(plain, lb::InsertString, 0xFFFF, reinterpret_cast<intptr_t>("z")), 3);
  EXPECT_EQ(send_message(plain, lb::InsertString, 9, reinterpret_cast<intptr_t>("x")), kLbErr);
  EXPECT_EQ(send_message(plain, lb::GetCount), 4);
  // Removes "b" and leaves c, a, z, which the following checks by index rely on.
  EXPECT_EQ(send_message(plain, lb::DeleteString, 1), 3) << "the count left";
  EXPECT_EQ(send_message(plain, lb::DeleteString, 7), kLbErr);
  EXPECT_EQ(item(plain, 0), "c");
  EXPECT_EQ(item(plain, 5), "<err>");
  EXPECT_EQ(send_message(plain, lb::GetTextLen, 2), 1);
  // Finding by prefix starts after the given item and wraps; selecting moves the selection.
  EXPECT_EQ(send_message(sorted, lb::FindString, 0xFFFF, reinterpret_cast<intptr_t>("AP")), 0);
  // The search begins behind item 0, so it reaches apfel at 1 although Apfel matches as well.
  // Starting from 0xFFFF, as above, makes item 0 the first one tried.
  EXPECT_EQ(send_message(sorted, lb::FindString, 0, reinterpret_cast<intptr_t>("ap")), 1);
  // Item 2, \xC4pfel, is passed over: the prefix search ignores case but not accents.
  EXPECT_EQ(send_message(sorted, lb::FindString, 1, reinterpret_cast<intptr_t>("ap")), 0) << "wraps round";
  EXPECT_EQ(send_message(sorted, lb::FindString, 0xFFFF, reinterpret_cast<intptr_t>("q")), kLbErr);
  EXPECT_EQ(send_message(sorted, lb::FindStringExact, 0xFFFF, reinterpret_cast<intptr_t>("BIRNE")), 3);
  EXPECT_EQ(send_message(sorted, lb::GetCurSel), kLbErr);
  EXPECT_EQ(send_message(sorted, lb::SelectString, 0xFFFF, reinterpret_cast<intptr_t>("zi")), 4);
  EXPECT_EQ(send_message(sorted, lb::GetCurSel), 4);
  EXPECT_EQ(send_message(sorted, lb::SetCurSel, 9), kLbErr);
  EXPECT_EQ(send_message(sorted, lb::GetCurSel), kLbErr) << "an invalid index takes the selection away";
  // Selects \xC4pfel at 2. Deleting item 0 moves it to 1, and the selection index has to move with
  // it.
  send_message(sorted, lb::SetCurSel, 2);
  send_message(sorted, lb::DeleteString, 0);
  EXPECT_EQ(send_message(sorted, lb::GetCurSel), 1) << "the selection follows its item";
  send_message(sorted, lb::ResetContent);
  EXPECT_EQ(send_message(sorted, lb::GetCount), 0);
}

TEST_F(Controls, ListBoxesTellTheirParentAboutTheUsersSelections) {
  Handle list = make("LISTBOX", lbs::Notify | lbs::HasStrings | ws::Border | ws::VScroll, 10, 10, 150, 82, 3);
  for (const char* t : {"Anton", "Berta", "C\xE4sar", "Dora", "Emil", "Friedrich", "Gustav", "Heinrich"}) add(list, lb::AddString, t);
  int ih = send_message(list, lb::GetItemHeight);
  ASSERT_GT(ih, 0);
  // The requested height of 82 need not be a multiple of the item height, so the list adjusts its
  // own height until no row is cut.
  EXPECT_EQ(get_client_rect(list).height() % ih, 0) << "whole items only";
  EXPECT_TRUE(get_style(list) & ws::VScroll) << "more items than rows: the bar";
  send_message(list, lb::SetCurSel, 1);
  received().clear();
  EXPECT_TRUE(notes(list).empty()) << "a program's selection is not reported";
  // Row i covers i * ih up to (i + 1) * ih, so ih + ih / 2 is the middle of row 1 and 2 * ih + 2
  // lies just inside row 2. This holds while the list is scrolled to the top.
  click(list, {10, ih + ih / 2});  // Berta: already selected, no change
  click(list, {10, 2 * ih + 2});   // Cäsar
  EXPECT_EQ(send_message(list, lb::GetCurSel), 2);
  EXPECT_EQ(get_focus(), list);
  key(vk::End);
  EXPECT_EQ(send_message(list, lb::GetCurSel), 7);
  EXPECT_GT(send_message(list, lb::GetTopIndex), 0) << "scrolled to show the last";
  // The search starts behind the selected item 7, wraps to the top and meets Dora at 3.
  input_char('d');
  pump();
  EXPECT_EQ(send_message(list, lb::GetCurSel), 3) << "a letter finds the next item with it";
  using N = std::vector<uint16_t>;
  // The click on Berta brings the focus and no change, as she was selected already. The three
  // changes come from the click on C\xE4sar, the End key and the letter.
  EXPECT_EQ(notes(list), (N{lbn::SetFocus, lbn::SelChange, lbn::SelChange, lbn::SelChange}));
  received().clear();
  // End has scrolled the list, so it goes back to the top first; otherwise the click at y = 4
  // would hit some other row than Anton.
  send_message(list, lb::SetTopIndex, 0);
  click(list, {10, 4}, true);
  // The first press moves the selection from 3 to 0. The second finds it there already and reports
  // just the double click.
  EXPECT_EQ(notes(list), (N{lbn::SelChange, lbn::DblClk}));
}

TEST_F(Controls, OneLineFieldsEditAsTypingDoes) {
  Handle e = make("EDIT", uint32_t{ws::Border} | es::AutoHScroll, 10, 10, 150, 24, 4, "Hallo");
  EXPECT_EQ(get_window_text(e), "Hallo");
  set_focus(e);
  EXPECT_EQ(caret_owner(), e);
  // The low word of lparam is the start and the high word the end. An end past the text is cut to
  // its length, here 5, so 0 to 0xFFFF selects everything.
  send_message(e, em::SetSel, 0, make_long(0, 0xFFFF));
  EXPECT_EQ(send_message(e, em::GetSel), make_long(0, 5));
  received().clear();
  type("Neu");
  EXPECT_EQ(get_window_text(e), "Neu");
  using N = std::vector<uint16_t>;
  // Each typed character reports en::Update and then en::Change. The first one also replaces the
  // selected "Hallo", yet that counts as a single edit with a single pair.
  EXPECT_EQ(notes(e), (N{en::Update, en::Change, en::Update, en::Change, en::Update, en::Change}));
  // Shift+Left selects, typing replaces, Backspace takes the character before the caret.
  input_key(vk::Shift, true);
  // The caret stands at 3 behind "Neu". Two steps left with Shift down move it to 1, and the
  // selection covers "eu".
  key(vk::Left);
  key(vk::Left);
  input_key(vk::Shift, false);
  EXPECT_EQ(send_message(e, em::GetSel), make_long(1, 3));
  // X replaces "eu" and gives "NX", Backspace takes the X again, and y makes "Ny". Undo then
  // removes the y alone.
  type("X\by");
  EXPECT_EQ(get_window_text(e), "Ny");
  EXPECT_EQ(send_message(e, em::CanUndo), 1);
  send_message(e, msg::Undo);
  EXPECT_EQ(get_window_text(e), "N") << "undo takes back the last edit";
  // Cut and paste through the clipboard.
  send_message(e, em::SetSel, 0, make_long(0, 1));
  send_message(e, msg::Cut);
  EXPECT_EQ(get_clipboard_text(), "N");
  EXPECT_EQ(get_window_text(e), "");
  send_message(e, msg::Paste);
  key(vk::End);
  send_message(e, msg::Paste);
  EXPECT_EQ(get_window_text(e), "NN");
  // The limit: what does not fit is left out, and the parent hears of it.
  send_message(e, em::LimitText, 3);
  received().clear();
  type("abc");
  EXPECT_EQ(get_window_text(e), "NNa");
  EXPECT_NE(std::find(notes(e).begin(), notes(e).end(), en::MaxText), notes(e).end());
  EXPECT_EQ(send_message(e, em::GetLineCount), 1);
}

TEST_F(Controls, PasswordFieldsHideTheTextAndKeepItOffTheClipboard) {
  Handle e = make("EDIT", uint32_t{ws::Border} | es::AutoHScroll | es::Password, 10, 10, 150, 24, 5, "geheim");
  EXPECT_EQ(send_message(e, em::GetPasswordChar), '*');
  send_message(e, em::SetSel, 0, make_long(0, 0xFFFF));
  // Puts a known text on the clipboard first. Had Copy written the password, the stars or nothing
  // at all, it would no longer read "vorher".
  set_clipboard_text("vorher");
  send_message(e, msg::Copy);
  EXPECT_EQ(get_clipboard_text(), "vorher");
  EXPECT_EQ(get_window_text(e), "geheim") << "the program still reads the text";
}

// put_clipboard_text, empty_clipboard and close_clipboard work just between open and close, while
// set_clipboard_text and get_clipboard_text are used here without opening. The window that opened
// the clipboard keeps others out until it is closed.
TEST_F(Controls, TheClipboardIsOpenForOneWindowAtATime) {
  Handle other = make("STATIC", 0, 0, 0, 10, 10, 9);
  set_clipboard_text("vorher");
  EXPECT_FALSE(empty_clipboard()) << "emptying needs the clipboard open";
  EXPECT_FALSE(put_clipboard_text("x"));
  EXPECT_FALSE(close_clipboard());
  ASSERT_TRUE(open_clipboard(w));
  EXPECT_FALSE(open_clipboard(other)) << "another window holds it";
  EXPECT_TRUE(put_clipboard_text("neu"));
  EXPECT_TRUE(close_clipboard());
  EXPECT_EQ(get_clipboard_text(), "neu");
  ASSERT_TRUE(open_clipboard(other));
  EXPECT_FALSE(open_clipboard(w));
  EXPECT_TRUE(empty_clipboard());
  EXPECT_TRUE(close_clipboard());
  EXPECT_EQ(get_clipboard_text(), "");
  EXPECT_TRUE(open_clipboard(w)) << "closed, it opens for anyone";
  EXPECT_TRUE(close_clipboard());
}

TEST_F(Controls, FieldsWithoutSidewaysScrollingTakeOnlyWhatFits) {
  // Without es::AutoHScroll, characters that would pass the right edge are dropped. Sixteen W are
  // far too wide for 40 pixels; the checks leave the exact number open, as it depends on the font.
  Handle e = make("EDIT", ws::Border, 10, 10, 40, 24, 6);
  set_focus(e);
  type("WWWWWWWWWWWWWWWW");
  std::string t = get_window_text(e);
  EXPECT_GT(t.size(), 0u);
  EXPECT_LT(t.size(), 16u);
}

TEST_F(Controls, MultiLineFieldsCountIndexAndWrapTheirLines) {
  Handle e = make("EDIT", ws::Border | ws::VScroll | ws::HScroll | es::MultiLine | es::WantReturn | es::AutoVScroll,
                  10, 10, 200, 80, 7, "eins\r\nzwei\r\ndrei");
  EXPECT_EQ(send_message(e, em::GetLineCount), 3);
  EXPECT_EQ(send_message(e, em::LineIndex, 2), 12);
  EXPECT_EQ(send_message(e, em::LineIndex, 3), -1);
  EXPECT_EQ(send_message(e, em::LineFromChar, 7), 1);
  // em::LineLength takes a character offset, not a line number: 12 is the start of "drei", which
  // has four characters.
  EXPECT_EQ(send_message(e, em::LineLength, 12), 4);
  // em::GetLine reads the room in the buffer from its first two bytes, low byte first, so {10, 0}
  // offers 10 characters. The text is then taken by the returned length, without counting on a
  // closing zero.
  char buf[20] = {10, 0};
  EXPECT_EQ(send_message(e, em::GetLine, 1, reinterpret_cast<intptr_t>(buf)), 4);
  EXPECT_EQ(std::string(buf, 4), "zwei");
  set_focus(e);
  // Puts the caret at 4, behind "eins". Enter inserts two characters and moves it to 6, the start
  // of the new empty line, and the next line starts at 6 + 2 = 8, where Down must arrive.
  send_message(e, em::SetSel, 0, make_long(4, 4));
  type("\r");
  EXPECT_EQ(get_window_text(e), "eins\r\n\r\nzwei\r\ndrei") << "Enter makes a new line";
  key(vk::Down);
  EXPECT_EQ(lo_word(send_message(e, em::GetSel)), 8) << "down to the next line";
  // A field without a horizontal bar wraps a long line; with one it scrolls instead.
  std::string longer = "ein sehr langer Satz, der nicht in eine Zeile des Feldes passt";
  Handle wrap = make("EDIT", ws::Border | ws::VScroll | es::MultiLine, 10, 100, 120, 80, 8, longer.c_str());
  Handle scroll = make("EDIT", ws::Border | ws::VScroll | ws::HScroll | es::MultiLine, 140, 100, 120, 80, 9, longer.c_str());
  EXPECT_GT(send_message(wrap, em::GetLineCount), 2);
  EXPECT_EQ(send_message(scroll, em::GetLineCount), 1);
  EXPECT_TRUE(get_style(scroll) & ws::HScroll) << "a line wider than the field: the bar";
  // Lines past the bottom scroll the field.
  std::string many;
  for (int i = 0; i < 20; ++i) many += "z\r\n";
  set_window_text(e, many);
  // Both ends lie past the 60 characters, so the caret goes to the end of the text. The field must
  // scroll to show it, because 80 pixels cannot hold twenty lines.
  send_message(e, em::SetSel, 0, make_long(0xFFFE, 0xFFFF));
  EXPECT_GT(send_message(e, em::GetFirstVisibleLine), 0);
}

TEST_F(Controls, DropDownListsOpenChooseAndTell) {
  Handle c = make("COMBOBOX", ws::VScroll | ws::Border | cbs::DropDownList | cbs::Sort | cbs::HasStrings, 10, 10, 150, 120, 10);
  for (const char* t : {"Gelb", "Blau", "Rot"}) add(c, cb::AddString, t);
  EXPECT_EQ(send_message(c, cb::GetCount), 3);
  EXPECT_LT(get_window_rect(c).height(), 40) << "the combo box is as high as its field";
  EXPECT_EQ(send_message(c, cb::GetCurSel), kCbErr);
  // The sorted order is Blau, Gelb, Rot, so index 1 is Gelb and 2 is Rot, whatever the order of
  // adding.
  EXPECT_EQ(send_message(c, cb::SetCurSel, 1), 1);
  EXPECT_EQ(get_window_text(c), "Gelb");
  char buf[20] = {};
  EXPECT_EQ(send_message(c, cb::GetLbText, 2, reinterpret_cast<intptr_t>(buf)), 3);
  EXPECT_EQ(std::string(buf), "Rot");
  received().clear();
  click(c, {10, 5});
  EXPECT_EQ(send_message(c, cb::GetDroppedState), 1);
  EXPECT_EQ(get_focus(), c);
  // The list lies under the field; a click on its third item chooses it.
  Rect cr = get_window_rect(c);
  int ih = send_message(c, cb::GetItemHeight, 0);
  // The open list is a window of its own, so the point is worked out on the screen and click() is
  // not used. It skips one pixel of border, two whole rows and half of the third: with rows of 16
  // pixels that is cr.bottom + 41.
  Point third{cr.left + 10, cr.bottom + 1 + 2 * ih + ih / 2};
  input_mouse_move(third);
  input_mouse_button(0, true, third);
  input_mouse_button(0, false, third);
  pump();
  EXPECT_EQ(send_message(c, cb::GetDroppedState), 0);
  EXPECT_EQ(send_message(c, cb::GetCurSel), 2);
  using N = std::vector<uint16_t>;
  // The order matters to a parent that acts on these codes: the new choice is reported before the
  // list closes.
  EXPECT_EQ(notes(c), (N{cbn::SetFocus, cbn::DropDown, cbn::SelChange, cbn::SelEndOk, cbn::CloseUp}));
  received().clear();
  key(vk::Up);
  EXPECT_EQ(send_message(c, cb::GetCurSel), 1) << "arrows in the closed field";
  // With the list closed an arrow moves the choice from 2 to 1 directly, and none of the codes for
  // opening, accepting or closing are sent.
  EXPECT_EQ(notes(c), N{cbn::SelChange});
  send_message(c, cb::DeleteString, 0);
  EXPECT_EQ(send_message(c, cb::GetCount), 2);
  destroy_window(c);
  // The list is a top-level window too. After the combo box is destroyed, w must be the one left.
  EXPECT_EQ(top_level_windows().size(), 1u) << "the list goes with its combo box";
}

// Through its dialog code a static tells the dialog keys that it is a label. Holding text and no
// picture, it answers 0 when asked for its icon.
TEST_F(Controls, StaticsTakeNoFocusAndAnswerTheirIcon) {
  Handle s = make("STATIC", ss::Left, 10, 10, 100, 20, 0, "&Name");
  EXPECT_EQ(send_message(s, msg::GetDlgCode), kDlgcStatic);
  EXPECT_EQ(send_message(s, stm::GetIcon), 0);
  set_window_text(s, "Neu");
  EXPECT_EQ(get_window_text(s), "Neu");
}

}  // namespace
}  // namespace zintar::platform::user::test

namespace zintar::platform::user::test {
namespace {

// The window procedure is a plain function without room for a test's own data, so colour and brush
// reach it through these globals. Both are set before the window that uses them is created.
gdi::ColorRef g_back = 0;
Handle g_red = 0;
// For a static's colour query, wp is the device context it will paint with and the high word of lp
// the kind of control. The background colour set there goes behind the text, and the returned
// brush fills the rest, so the two have to match. Everything else takes the default way.
int32_t coloring_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  if (m == msg::CtlColor && hi_word(lp) == kCtlColorStatic) {
    gdi::set_bk_color(static_cast<Handle>(wp), g_back);
    return g_red;
  }
  return def_window_proc(h, m, wp, lp);
}

TEST_F(Controls, TheParentColoursItsControlsThroughTheColourQuery) {
  ClassInfo c;
  c.name = "Colouring";
  c.proc = &coloring_proc;
  c.background = gdi::get_stock_object(gdi::kWhiteBrush);
  register_class(c);
  g_back = gdi::rgb(255, 0, 0);
  g_red = gdi::create_solid_brush(g_back);
  CreateParams p;
  p.class_name = "Colouring";
  p.style = ws::OverlappedWindow | ws::Visible;
  p.x = p.y = 0;
  p.width = 300;
  p.height = 200;
  Handle parent = create_window(p);
  CreateParams s;
  s.class_name = "STATIC";
  s.text = "rot";
  s.style = ws::Child | ws::Visible;
  s.x = s.y = 10;
  s.width = 100;
  s.height = 20;
  s.parent = parent;
  Handle st = create_window(s);
  pump();
  // The point (95, 15) is near the lower right corner of the 100 by 20 static, clear of the short
  // text at the left, so it shows the brush and no letter.
  EXPECT_EQ(gdi::get_pixel(get_dc(st), 95, 15), g_back) << "the static stands on the parent's brush";
  // The window goes before the brush, because its procedure hands out g_red for as long as it can
  // be asked.
  destroy_window(parent);
  gdi::delete_object(g_red);
}

}  // namespace
}  // namespace zintar::platform::user::test

#include "platform/user/icon_count.h"

namespace zintar::platform::user::test {
namespace {

// Writes low byte first and lengthens the string with zeros where needed, so fields may be set at
// any offset and the gaps read as 0. It never shortens the string.
void put16(std::string& b, size_t at, uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2, '\0');
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
// The low half comes first: 0x80 at 0x3C becomes the bytes 80 00 00 00.
void put32(std::string& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v));
  put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// A 16-bit executable whose resource table has cursors (type 12, 2 entries) and then
// `groups` icon groups (type 14).
std::string ne_file(uint16_t groups) {
  std::string b(0x40, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  // The field at 0x3C of the old header holds the offset of the new one, here 0x80, where the
  // signature is appended below.
  put32(b, 0x3C, 0x80);
  b.resize(0x80, '\0');
  b += "NE";
  put16(b, 0x80 + 0x24, 0x40);         // the resource table at NE + 0x40
  size_t t = 0x80 + 0x40;
  put16(b, t, 4);                        // alignment shift
  // The high bit marks a type given by number instead of by name: 0x800C is type 12 and 0x800E
  // below is type 14.
  put16(b, t + 2, 0x800C);               // cursor groups
  put16(b, t + 4, 2);
  // Skips the shift (2 bytes), the type's header (8) and its two entries of 12 each: 0xC0 + 34 =
  // 0xE2. A reader that gets this step wrong misses the icon groups behind the cursors.
  size_t next = t + 2 + 8 + 2 * 12;
  put16(b, next, 0x800E);                // icon groups
  put16(b, next + 2, groups);
  // A type of 0 ends the table. Writing it also stretches the string over the group entries, which
  // stay zero; the count stands in the type's header. With three groups it lands at 0xE2 + 8 + 36
  // = 0x10E.
  put16(b, next + 8 + groups * 12, 0);   // the end of the table
  return b;
}

// A 32-bit executable with one section holding the resource directory.
std::string pe_file(uint16_t groups) {
  std::string b(0x40, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  put32(b, 0x3C, 0x80);
  b.resize(0x80, '\0');
  // The explicit length keeps the two zero bytes, at which a plain literal would end.
  b += std::string("PE\0\0", 4);
  size_t pe = 0x80;
  put16(b, pe + 6, 1);          // one section
  put16(b, pe + 20, 224);       // optional header size
  put16(b, pe + 24, 0x10B);     // 32-bit optional header
  // The data directories start 96 bytes into the 32-bit optional header and take 8 bytes each; the
  // resource directory is the third, hence 16 more.
  put32(b, pe + 24 + 96 + 16, 0x2000);  // the resource directory's address
  size_t sect = pe + 24 + 224;
  put32(b, sect + 8, 0x1000);   // virtual size
  // This address equals the directory's, so the resources begin right at the section's raw offset:
  // 0x2000 - 0x2000 + 0x400 = 0x400, which is root.
  put32(b, sect + 12, 0x2000);  // virtual address
  put32(b, sect + 16, 0x200);   // raw size
  put32(b, sect + 20, 0x400);   // raw offset
  size_t root = 0x400;
  put16(b, root + 14, 2);       // two types by number
  put32(b, root + 16, 3);       // icons (images), then
  // The high bit says that the entry leads to a subdirectory, and the rest is its distance from
  // root: 0x40 here, file offset 0x440.
  put32(b, root + 20, 0x80000000u | 0x40);
  put32(b, root + 24, 14);      // icon groups
  put32(b, root + 28, 0x80000000u | 0x80);
  // Five images against a different number of groups: a reader that counts images instead of
  // groups would answer 5 where the test expects 4.
  put16(b, root + 0x40 + 14, 5);
  put16(b, root + 0x80 + 14, groups);
  // Fills the file up to the end of the section's raw data, 0x400 + 0x200.
  b.resize(0x600, '\0');
  return b;
}

TEST(IconCount, CountsIconFilesAndTheIconGroupsOfExecutables) {
  std::string ico;
  put16(ico, 0, 0);
  put16(ico, 2, 1);
  put16(ico, 4, 3);  // three images: still one icon
  EXPECT_EQ(count_icons(ico), 1);
  EXPECT_EQ(count_icons(ne_file(3)), 3);
  EXPECT_EQ(count_icons(ne_file(0)), 0);
  EXPECT_EQ(count_icons(pe_file(4)), 4);
  EXPECT_EQ(count_icons("kein Programm"), 0);
  // Cut short anywhere, a file never makes the count read beyond its end.
  for (const std::string& whole : {ne_file(3), pe_file(4)})
    for (size_t n = 0; n < whole.size(); n += 7) EXPECT_LE(count_icons(whole.substr(0, n)), 4);
}

}  // namespace
}  // namespace zintar::platform::user::test

#include "platform/user/dialog_manager.h"

namespace zintar::platform::user::test {
namespace {

TEST_F(Controls, DialogKeysWalkGroupsAndFollowMnemonics) {
  // A group runs from one ws::Group item up to the next: 10 to 12 are the radio buttons, 13 and 14
  // the label with its field, and 15 the check box. Of the radio buttons just the first is a tab
  // stop; the arrows reach the others.
  static const DialogItemTemplate items[] = {
      {"BUTTON", "&Rot", ws::Visible | ws::TabStop | ws::Group | bs::AutoRadioButton, 4, 4, 50, 10, 10},
      {"BUTTON", "&Gr\xFCn", uint32_t{ws::Visible} | bs::AutoRadioButton, 4, 16, 50, 10, 11},
      {"BUTTON", "&Blau", uint32_t{ws::Visible} | bs::AutoRadioButton, 4, 28, 50, 10, 12},
      {"STATIC", "&Name:", ws::Visible | ws::Group, 60, 4, 30, 10, 13},
      {"EDIT", "", ws::Visible | ws::TabStop | ws::Border | es::AutoHScroll, 60, 16, 60, 12, 14},
      {"BUTTON", "&Aktiv", ws::Visible | ws::TabStop | ws::Group | bs::AutoCheckBox, 60, 32, 60, 10, 15},
  };
  DialogTemplate t{"K", ws::Popup | ws::Caption | ds::ModalFrame | ws::Visible, 0, 0, 130, 50, "Tasten", nullptr, 0,
                   nullptr, items, 6};
  Handle dlg = create_dialog(t, w, nullptr, 0);
  ASSERT_TRUE(dlg);
  // Runs the loop of a program with a modeless dialog: is_dialog_message sees each message first,
  // and what it does not take is translated and dispatched. pump() would not do here, since it
  // leaves out that first step and the dialog keys would have no effect.
  auto feed = [&](uint8_t k, bool alt = false) {
    if (alt) input_key(vk::Menu, true);
    input_key(k, true);
    input_key(k, false);
    if (alt) input_key(vk::Menu, false);
    Message m;
    while (peek_message(m))
      if (!is_dialog_message(dlg, m)) {
        translate_message(m);
        dispatch_message(m);
      }
  };
  Handle red = get_dlg_item(dlg, 10), green = get_dlg_item(dlg, 11), blue = get_dlg_item(dlg, 12);
  set_focus(red);
  feed(vk::Down);
  EXPECT_EQ(get_focus(), green) << "arrows walk the group";
  EXPECT_EQ(send_message(green, bm::GetCheck), 1) << "an automatic radio button is checked as it is reached";
  feed(vk::Down);
  // Two more steps lead from green over blue and back to red. Blue is checked on the way and must
  // lose its check when red is reached.
  feed(vk::Down);
  EXPECT_EQ(get_focus(), red) << "round within the group";
  EXPECT_EQ(send_message(blue, bm::GetCheck), 0) << "the others of the group lose their check";
  feed('A', true);
  EXPECT_EQ(send_message(get_dlg_item(dlg, 15), bm::GetCheck), 1) << "Alt and a mnemonic press the button";
  feed('N', true);
  EXPECT_EQ(get_focus(), get_dlg_item(dlg, 14)) << "a label's mnemonic goes to the control after it";
  feed(vk::Tab);
  EXPECT_EQ(get_focus(), get_dlg_item(dlg, 15));
  // Shift is held around the whole of feed(), so that it is still down when the Tab is handled
  // inside.
  input_key(vk::Shift, true);
  feed(vk::Tab);
  input_key(vk::Shift, false);
  EXPECT_EQ(get_focus(), get_dlg_item(dlg, 14)) << "Shift+Tab goes back";
}

}  // namespace
}  // namespace zintar::platform::user::test

namespace zintar::platform::user::test {
namespace {

// Every message a program's send-message function lets through, with numbers that are no
// addresses in either parameter, reaches each class without touching memory it does not own
// (the sanitizer configuration runs this too).
TEST_F(Controls, EveryAllowedMessageWithMadeUpNumbersIsSafe) {
  struct Kind {
    const char* cls;
    uint32_t style;
  } kinds[] = {
      {"BUTTON", bs::AutoCheckBox},         {"BUTTON", bs::DefPushButton}, {"STATIC", ss::Left},
      {"EDIT", es::AutoHScroll},             {"EDIT", uint32_t{es::MultiLine} | ws::VScroll | ws::HScroll},
      {"LISTBOX", uint32_t{lbs::Sort} | lbs::Notify | ws::VScroll}, {"COMBOBOX", cbs::DropDownList | cbs::Sort},
      {"SCROLLBAR", sbs::Vert},
  };
  for (const Kind& k : kinds) {
    Handle h = make(k.cls, k.style | ws::TabStop, 10, 10, 120, 60, 77, "Text");
    ASSERT_TRUE(h) << k.cls;
    // Gives the two list classes an item, so that messages about items have something to work on.
    // The other classes get the list's number with their own meaning for it; for an EDIT it is
    // em::SetSel.
    add(h, k.cls == std::string("COMBOBOX") ? uint16_t{cb::AddString} : uint16_t{lb::AddString}, "eins");
    std::string cls = class_name(h);
    // Covers the general messages and, from 0x0400 on, the start of the range in which each class
    // numbers its own.
    for (uint32_t m = 0; m < 0x0500; ++m) {
      if (!value_message_allowed(cls, static_cast<uint16_t>(m))) continue;
      // Messages that start the window manager's own loops wait for input the test does not
      // give; the system commands and frame presses are left out here.
      if (m == msg::SysCommand || (m >= msg::NcMouseMove && m <= msg::NcRButtonDblClk) || m == msg::Close) continue;
      // One value looks like an address, one has all bits set and one is tiny. Each goes out with
      // 0xFFFF, an index past any item or the "none" value, and with 3, an ordinary small number.
      for (intptr_t lp : {intptr_t{0x12345678}, intptr_t{-1}, intptr_t{1}}) {
        // An earlier message may have ended the window, and its handle must not be used further.
        if (!is_window(h)) break;
        send_message(h, static_cast<uint16_t>(m), 0xFFFF, lp);
        send_message(h, static_cast<uint16_t>(m), 3, lp);
      }
      // A button press among the messages can leave the mouse captured, which would carry over
      // into the next number.
      release_capture();
      if (!is_window(h)) break;
    }
    pump();
    if (is_window(h)) destroy_window(h);
  }
  // Refused: pointers, the life of a window, the dialog code query, the combo box's own.
  EXPECT_FALSE(value_message_allowed("LISTBOX", lb::AddString));
  EXPECT_FALSE(value_message_allowed("STATIC", msg::Destroy));
  EXPECT_FALSE(value_message_allowed("EDIT", msg::GetDlgCode));
  EXPECT_FALSE(value_message_allowed("ComboLBox", 0x7F00));
  EXPECT_TRUE(value_message_allowed("LISTBOX", lb::GetCount));
}

}  // namespace
}  // namespace zintar::platform::user::test
