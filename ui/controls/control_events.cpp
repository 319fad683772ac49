// The scripted events that drive controls by identifier, so that a test needs no pixel
// positions: press (a click on the control), text (the focus and a new text, as typing
// would give it), select and dblclick (an item of a list box or combo box chosen as a click
// would). They act on the controls of the active window, a dialog or the main window.
#include <cctype>
#include <cstdlib>

#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "ui/controls/controls_unit.h"
#include "ui/window/main_window.h"

namespace zintar::ui::controls {

namespace user = platform::user;
namespace msg = platform::user::msg;

namespace {

// Decimal, or hexadecimal after 0x, as every number of the events file.
bool number(const std::string& s, long& out) {
  bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  char* end = nullptr;
  out = std::strtol(s.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
  return !s.empty() && *end == 0;
}

Handle control_of(long id) {
  for (Handle w : {user::get_active_window(), window::main_window()}) {
    if (!w) continue;
    if (Handle c = user::get_dlg_item(w, static_cast<int>(id))) return c;
  }
  return 0;
}

std::string upper_class(Handle h) {
  std::string c = user::class_name(h);
  for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return c;
}

// A click at a client point of a window: pressed and released at once.
void click_at(Handle h, platform::Point client, bool twice) {
  platform::Point p = user::client_to_screen(h, client);
  user::input_mouse_move(p);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    user::input_mouse_button(0, true, p);
    user::input_mouse_button(0, false, p);
  }
}

void notify(Handle c, uint16_t code) {
  user::send_message(user::get_parent(c), msg::Command, static_cast<uint16_t>(user::get_dlg_ctrl_id(c)),
                     platform::make_long(c, code));
}

std::string select_item(Handle c, long n, bool twice) {
  std::string cls = upper_class(c);
  if (cls == "LISTBOX") {
    int count = user::send_message(c, user::lb::GetCount);
    if (n < 0 || n >= count) return "no item " + std::to_string(n) + " in the list box";
    // The item comes into view and gets the click, as the user would give it.
    user::send_message(c, user::lb::SetCaretIndex, static_cast<uint16_t>(n));
    platform::Rect r;
    user::send_message(c, user::lb::GetItemRect, static_cast<uint16_t>(n), reinterpret_cast<intptr_t>(&r));
    click_at(c, {r.left + 2, r.top + r.height() / 2}, twice);
    return "";
  }
  if (cls == "COMBOBOX") {
    int count = user::send_message(c, user::cb::GetCount);
    if (n < 0 || n >= count) return "no item " + std::to_string(n) + " in the combo box";
    // What a click on the item of the dropped-down list tells the parent.
    user::set_focus(c);
    int before = user::send_message(c, user::cb::GetCurSel);
    notify(c, user::cbn::DropDown);
    if (!user::is_window(c)) return "";
    user::send_message(c, user::cb::SetCurSel, static_cast<uint16_t>(n));
    if (before != n) notify(c, user::cbn::SelChange);
    if (!user::is_window(c)) return "";
    if (twice) notify(c, user::cbn::DblClk);
    if (!user::is_window(c)) return "";
    notify(c, user::cbn::SelEndOk);
    if (user::is_window(c)) notify(c, user::cbn::CloseUp);
    return "";
  }
  return "control is a " + cls + ", not a list box or combo box";
}

}  // namespace

std::string deliver_control_event(const std::string& kind, const std::string& id_text, const std::string& arg) {
  long id = 0;
  if (!number(id_text, id)) return kind + " needs a control identifier";
  Handle c = control_of(id);
  if (!c) return kind + " " + id_text + ": the active window has no such control";
  if (!user::is_window_enabled(c) || !user::is_window_visible(c))
    return kind + " " + id_text + ": the control is disabled or hidden";
  if (kind == "press") {
    platform::Rect r = user::get_client_rect(c);
    click_at(c, {r.width() / 2, r.height() / 2}, false);
    return "";
  }
  if (kind == "text") {
    user::set_focus(c);
    if (upper_class(c) == "EDIT") {
      // Everything selected and replaced: the field reports the change as typing does.
      user::send_message(c, user::em::SetSel, 0, platform::make_long(0, 0xFFFF));
      user::send_message(c, user::em::ReplaceSel, 0, reinterpret_cast<intptr_t>(arg.c_str()));
    } else {
      user::set_window_text(c, arg);
    }
    return "";
  }
  long n = 0;
  if (!number(arg, n)) return kind + " needs an item number";
  return select_item(c, n, kind == "dblclick");
}

}  // namespace zintar::ui::controls
