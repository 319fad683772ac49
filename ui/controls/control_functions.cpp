// The functions that create controls and dialog windows and that fill and query controls
// through their class's messages. Texts go to the controls in buffers of the runtime's own:
// a program never passes an address.
#include <string>

#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/operands.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "ui/controls/controls_unit.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::controls {

namespace user = platform::user;
using functions::arg_sep;
using functions::read_number;
using functions::read_text;

namespace {

// Window handles are the IntResult or the low 16 bits of the LongResult.
Handle read_handle(uint8_t sep) { return static_cast<Handle>(read_number(sep).l & 0xFFFF); }
int16_t read_small(uint8_t sep) { return read_number(sep).i; }
std::string read_str(uint8_t sep) { return read_text(sep, core::kWantString).str(); }

void result(int32_t v) { functions::set_long_result(v, core::kInt); }

// Creating: parent, text, x, y, width, height.
template <Kind K>
void fn_create() {
  Handle parent = read_handle(',');
  std::string text = read_str(',');
  int x = read_small(',');
  int y = read_small(',');
  int w = read_small(',');
  int h = read_small(')');
  result(create_control(K, parent, text, x, y, w, h));
}

// The icon kind takes four: parent, icon name, x, y.
void fn_icon() {
  Handle parent = read_handle(',');
  std::string name = read_str(',');
  int x = read_small(',');
  int y = read_small(')');
  result(create_control(Kind::Icon, parent, name, x, y, 0, 0));
}

template <bool Template>
void fn_dialog() {
  Handle owner = read_handle(',');
  std::string caption = read_str(',');
  int x = read_small(',');
  int y = read_small(',');
  int w = read_small(',');
  int h = read_small(')');
  result(Template ? create_ldialog(owner, caption, x, y, w, h) : create_plain_dialog(owner, caption, x, y, w, h));
}

// The class a message of a wrapping function is for: another window gets the answer of an
// invalid handle instead of a message whose buffer it would misread.
bool is_class(Handle h, const char* cls) { return user::is_window(h) && user::class_name(h) == cls; }

int32_t send_text(Handle h, uint16_t m, uint16_t wp, const std::string& t) {
  return user::send_message(h, m, wp, reinterpret_cast<intptr_t>(t.c_str()));
}

void fn_combo_add() {
  Handle h = read_handle(',');
  std::string t = read_str(')');
  result(is_class(h, "COMBOBOX") ? send_text(h, user::cb::AddString, 0, t) : -1);
}

void fn_list_add() {
  Handle h = read_handle(',');
  std::string t = read_str(')');
  result(is_class(h, "LISTBOX") ? send_text(h, user::lb::AddString, 0, t) : -1);
}

void fn_list_insert() {
  Handle h = read_handle(',');
  int16_t index = read_small(',');
  std::string t = read_str(')');
  result(is_class(h, "LISTBOX") ? send_text(h, user::lb::InsertString, static_cast<uint16_t>(index), t) : -1);
}

void fn_list_find() {
  Handle h = read_handle(',');
  int16_t start = read_small(',');
  std::string t = read_str(')');
  result(is_class(h, "LISTBOX") ? send_text(h, user::lb::SelectString, static_cast<uint16_t>(start), t) : -1);
}

// Every entry of the element list, first to last, added to a combo box or a list box; the
// answer to the last addition. With an empty list the registers keep the argument as read.
template <uint16_t AddMessage>
void fn_fill_from_list(const char* cls) {
  Handle h = read_handle(')');
  int n = lists::element_count();
  if (n == 0) return;
  if (!is_class(h, cls)) return result(-1);
  int32_t last = -1;
  for (int i = 0; i < n; ++i) last = send_text(h, AddMessage, 0, lists::element(i).str());
  result(last);
}

void fn_combo_fill() { fn_fill_from_list<user::cb::AddString>("COMBOBOX"); }
void fn_list_fill() { fn_fill_from_list<user::lb::AddString>("LISTBOX"); }

// The element list as one text, each entry followed by CR LF, set as the window's text. The
// text stays within 63998 characters: an entry that would pass that is left out (a shorter one
// after it may still fit) and the result is 0; 1 when every entry was taken.
void fn_edit_fill() {
  constexpr size_t kMaxText = 63998;
  Handle h = read_handle(')');
  if (!user::is_window(h)) return result(0);
  std::string text;
  bool all = true;
  for (int i = 0; i < lists::element_count(); ++i) {
    const Text& e = lists::element(i);
    if (text.size() + static_cast<size_t>(e.size()) > kMaxText) {
      all = false;
      continue;
    }
    text.append(e.str()).append("\r\n");
  }
  user::send_message(h, user::msg::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
  result(all ? 1 : 0);
}

// The value messages go to whatever window the program names, as the window system's own
// call would; a handle that names no window answers -1 (lists) or 0.
template <uint16_t Message, int32_t IfNoWindow>
void fn_value() {
  Handle h = read_handle(')');
  result(user::is_window(h) ? user::send_message(h, Message) : IfNoWindow);
}

template <uint16_t Message>
void fn_delete() {
  Handle h = read_handle(',');
  int16_t index = read_small(')');
  result(user::is_window(h) ? user::send_message(h, Message, static_cast<uint16_t>(index)) : -1);
}

void fn_list_item() {
  Handle h = read_handle(',');
  int16_t index = read_small(')');
  Text out;
  if (is_class(h, "LISTBOX")) {
    int32_t len = user::send_message(h, user::lb::GetTextLen, static_cast<uint16_t>(index));
    // An entry of 256 characters or more reads as the empty text, as an invalid one does.
    if (len > 0 && len < 256) {
      std::string buf(static_cast<size_t>(len) + 1, '\0');
      int32_t got = user::send_message(h, user::lb::GetText, static_cast<uint16_t>(index), reinterpret_cast<intptr_t>(buf.data()));
      if (got > 0) out = std::string_view(buf.data(), static_cast<size_t>(std::min(got, len)));
    }
  }
  functions::set_text_result(out);
}

void fn_edit_line() {
  Handle h = read_handle(',');
  int16_t line = read_small(')');
  Text out;
  if (is_class(h, "EDIT")) {
    // The buffer's first word holds its size: at most 255 characters.
    char buf[256] = {static_cast<char>(255), 0};
    int32_t got = user::send_message(h, user::em::GetLine, static_cast<uint16_t>(line), reinterpret_cast<intptr_t>(buf));
    if (got > 0) out = std::string_view(buf, static_cast<size_t>(std::min(got, 255)));
  }
  functions::set_text_result(out);
}

}  // namespace

void register_control_functions() {
  using functions::register_function;
  register_function(fn::BUTTON, fn_create<Kind::PushButton>);
  register_function(fn::DEFBUTTON, fn_create<Kind::DefaultButton>);
  register_function(fn::CHECKBOX, fn_create<Kind::CheckBox>);
  register_function(fn::RADIO, fn_create<Kind::RadioButton>);
  register_function(fn::GROUPBOX, fn_create<Kind::GroupBox>);
  register_function(fn::STATIC, fn_create<Kind::Text>);
  register_function(fn::ICONCTRL, fn_icon);
  register_function(fn::EDIT, fn_create<Kind::Edit>);
  register_function(fn::COMBOBOX, fn_create<Kind::ComboBox>);
  register_function(fn::SORTLISTBOX, fn_create<Kind::SortedListBox>);
  register_function(fn::LISTBOX, fn_create<Kind::ListBox>);
  register_function(fn::MULTIEDIT, fn_create<Kind::MultiEdit>);
  register_function(fn::DIALOG, fn_dialog<true>);
  register_function(fn::PLAINDIALOG, fn_dialog<false>);

  register_function(fn::COMBOFILL, fn_combo_fill);
  register_function(fn::LISTFILL, fn_list_fill);
  register_function(fn::EDITFILL, fn_edit_fill);
  register_function(fn::COMBOADD, fn_combo_add);
  register_function(fn::COMBODEL, fn_delete<user::cb::DeleteString>);
  register_function(fn::LISTADD, fn_list_add);
  register_function(fn::LISTINSERT, fn_list_insert);
  register_function(fn::LISTFIND, fn_list_find);
  register_function(fn::LISTDEL, fn_delete<user::lb::DeleteString>);
  register_function(fn::LISTCOUNT, fn_value<user::lb::GetCount, -1>);
  register_function(fn::LISTSEL, fn_value<user::lb::GetCurSel, -1>);
  register_function(fn::LISTITEM_S, fn_list_item);
  register_function(fn::EDITLINE_S, fn_edit_line);
  register_function(fn::EDITLINES, fn_value<user::em::GetLineCount, 0>);
  register_function(fn::EDITSEL, fn_value<user::em::GetSel, 0>);
}

}  // namespace zintar::ui::controls
