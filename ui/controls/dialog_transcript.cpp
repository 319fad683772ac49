// The transcript records of dialog windows: what a test sees of a dialog when it is shown
// (its controls with their identifiers, classes, texts, list items and whether they are
// disabled) and how a modal one ended.
#include <cctype>
#include <string>

#include "platform/host/cp1252.h"

#include "platform/host/session.h"
#include "platform/host/transcript.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "resources/module_resources.h"
#include "ui/controls/controls_unit.h"

namespace zintar::ui::controls {

namespace user = platform::user;

namespace {

std::string quoted(std::string_view cp1252) { return platform::json_quote(platform::cp1252_to_utf8(cp1252)); }

// The items of a list box or combo box, read through the class's own messages.
std::string items_of(Handle c, bool combo) {
  uint16_t count_msg = combo ? uint16_t{user::cb::GetCount} : uint16_t{user::lb::GetCount};
  uint16_t len_msg = combo ? uint16_t{user::cb::GetLbTextLen} : uint16_t{user::lb::GetTextLen};
  uint16_t text_msg = combo ? uint16_t{user::cb::GetLbText} : uint16_t{user::lb::GetText};
  int n = user::send_message(c, count_msg);
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    int len = user::send_message(c, len_msg, static_cast<uint16_t>(i));
    std::string t(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    if (len > 0) user::send_message(c, text_msg, static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(t.data()));
    t.resize(static_cast<size_t>(len > 0 ? len : 0));
    if (i) out += ",";
    out += quoted(t);
  }
  return out + "]";
}

std::string controls_of(Handle dlg) {
  std::string out = "[";
  bool first = true;
  for (Handle c : user::child_windows(dlg)) {
    std::string cls = user::class_name(c);
    for (char& ch : cls) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string one = "{\"id\":" + std::to_string(user::get_dlg_ctrl_id(c)) + ",\"class\":" + quoted(cls) +
                      ",\"text\":" + quoted(user::get_window_text(c));
    if (cls == "LISTBOX" || cls == "COMBOBOX") one += ",\"items\":" + items_of(c, cls == "COMBOBOX");
    // Only a disabled control says so: what a test must see is that a button cannot be used.
    if (!user::is_window_enabled(c)) one += ",\"disabled\":true";
    one += "}";
    out += (first ? "" : ",") + one;
    first = false;
  }
  return out + "]";
}

}  // namespace

void report_dialog(Handle dlg, std::string_view template_name) {
  platform::Transcript& tr = platform::session().transcript;
  if (!tr.active() || !user::is_window(dlg)) return;
  platform::JsonLine line("dialog");
  line.num("hwnd", dlg);
  if (template_name.empty()) line.raw("template", "null");
  else line.str("template", template_name);
  line.str("caption", user::get_window_text(dlg)).raw("controls", controls_of(dlg));
  tr.emit(line);
}

void report_dialog_end(Handle dlg, int result) {
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("dialog_end").num("hwnd", dlg).num("result", result));
}

int run_template_dialog(std::string_view name, Handle owner, int32_t (*proc)(Handle, uint16_t, uint16_t, intptr_t),
                        intptr_t param) {
  const user::DialogTemplate* t = resources::find_dialog(name);
  if (!t || (owner && !user::is_window(owner))) return -1;
  user::DialogTemplate hidden = *t;
  hidden.style &= ~user::ws::Visible;
  Handle dlg = user::create_dialog(hidden, owner, proc, param);
  if (!dlg) return -1;
  user::show_window(dlg, user::sw::ShowNormal);
  report_dialog(dlg, t->name);
  int result = user::run_modal(dlg, owner, -1);
  report_dialog_end(dlg, result);
  return result;
}

}  // namespace zintar::ui::controls
