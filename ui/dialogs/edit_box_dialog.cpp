#include "ui/dialogs/edit_box_dialog.h"

#include <array>

#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "ui/dialogs/standard_dialog.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::dialogs {
namespace {

namespace user = platform::user;
namespace msg = platform::user::msg;

constexpr int kFieldId = 101;
constexpr int kCopyId = 102;
constexpr int kCutId = 103;
constexpr int kPasteId = 104;
// The field takes as much as the box can be given, so that a long list stays editable.
constexpr uint16_t kFieldLimit = 64000;

Handle field_of(Handle dlg) { return user::get_dlg_item(dlg, kFieldId); }

// OK while the field holds something; copy and cut while it has a selection.
void enable_ok(Handle dlg) {
  user::enable_window(user::get_dlg_item(dlg, user::kIdOk), user::send_message(field_of(dlg), msg::GetTextLength) > 0);
}
void enable_clipboard_buttons(Handle dlg) {
  int32_t sel = user::send_message(field_of(dlg), user::em::GetSel);
  bool selected = platform::lo_word(sel) != platform::hi_word(sel);
  user::enable_window(user::get_dlg_item(dlg, kCopyId), selected);
  user::enable_window(user::get_dlg_item(dlg, kCutId), selected);
}

// The field's lines become the element list.
void take_field_lines(Handle field) {
  int lines = user::send_message(field, user::em::GetLineCount);
  if (lines > lists::kMaxElements) lines = lists::kMaxElements;
  std::array<char, Text::kMax + 1> buf{};
  lists::clear_elements();
  for (int i = 0; i < lines; ++i) {
    // The line query reads the buffer's size from its first word.
    buf[0] = static_cast<char>(Text::kMax & 0xFF);
    buf[1] = static_cast<char>(Text::kMax >> 8);
    int n = user::send_message(field, user::em::GetLine, static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(buf.data()));
    if (n < 0) n = 0;
    if (n > Text::kMax) n = Text::kMax;
    // What follows the last line end is no line of its own when nothing was typed there.
    if (n == 0 && i == lines - 1 && i > 0) break;
    lists::add_element(Text(std::string_view(buf.data(), static_cast<size_t>(n))));
  }
}

void press_clipboard_button(Handle dlg, uint16_t message) {
  Handle field = field_of(dlg);
  user::send_message(field, message);
  // The focus goes back to the text, so that a button just disabled does not keep it.
  user::set_focus(field);
  enable_clipboard_buttons(dlg);
}

int32_t edit_box_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::InitDialog: {
      keep_on_screen(dlg);
      Handle field = field_of(dlg);
      user::send_message(field, user::em::LimitText, kFieldLimit);
      user::set_window_text(field, element_list_text());
      user::set_window_text(dlg, reinterpret_cast<const Text*>(lp)->view());
      user::send_message(field, user::em::SetSel, 0, platform::make_long(32767, 0));
      enable_ok(dlg);
      enable_clipboard_buttons(dlg);
      return 1;
    }
    case msg::Command:
      switch (wp) {
        case kFieldId:
          if (platform::hi_word(lp) == user::en::Change) enable_ok(dlg);
          enable_clipboard_buttons(dlg);
          return 1;
        case kCopyId: press_clipboard_button(dlg, msg::Copy); return 1;
        case kCutId: press_clipboard_button(dlg, msg::Cut); return 1;
        case kPasteId: press_clipboard_button(dlg, msg::Paste); return 1;
        case user::kIdOk:
          if (!user::is_window_enabled(user::get_dlg_item(dlg, user::kIdOk))) return 1;
          take_field_lines(field_of(dlg));
          user::end_modal(dlg, kConfirmed);
          return 1;
        case user::kIdCancel:
          user::end_modal(dlg, kCancelled);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace

std::string element_list_text() {
  std::string text;
  for (int i = 0; i < lists::element_count(); ++i) {
    std::string_view e = lists::element(i).view();
    if (text.size() + e.size() >= kEditTextRoom) continue;
    text.append(e);
    text.append("\r\n");
  }
  return text;
}

bool edit_box_dialog(std::string_view template_name, const Text& caption) {
  return run_standard_dialog(template_name, &edit_box_proc, reinterpret_cast<intptr_t>(&caption));
}

}  // namespace zintar::ui::dialogs
