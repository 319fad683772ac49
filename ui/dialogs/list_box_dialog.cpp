/*
 * Lets the user pick one entry of the element list in a modal dialog. The initial-dialog message
 * fills the list box; after that each selection goes straight through take_selection into the
 * selected index and, by way of g_open, into the caller's result. OK and Cancel therefore only end
 * the dialog, and Cancel does not undo a selection already taken.
 */
#include "ui/dialogs/list_box_dialog.h"

#include <algorithm>
#include <string>

#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "ui/dialogs/standard_dialog.h"
#include "ui/lists/dialog_results.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::dialogs {
namespace {

namespace user = platform::user;
namespace msg = platform::user::msg;

constexpr int kListId = 101;

struct ListRun {
  Text* result;
  const Text* caption;
};

// The run whose dialog is open (modal: one at a time; a nested one saves the outer).
ListRun* g_open = nullptr;

// Measures all elements before adding them, since the scrolling width follows the longest: 40
// characters give 320 pixels.
void fill(Handle list) {
  int longest = 0;
  for (int i = 0; i < lists::element_count(); ++i) longest = std::max(longest, lists::element(i).size());
  user::send_message(list, user::lb::SetHorizontalExtent, static_cast<uint16_t>(longest * kPixelsPerCharacter));
  std::string item;
  for (int i = 0; i < lists::element_count(); ++i) {
    item.assign(lists::element(i).view());
    user::send_message(list, user::lb::AddString, 0, reinterpret_cast<intptr_t>(item.c_str()));
  }
}

// The selection as the program sees it: its position in the list (the sorted position in
// a sorted list) and the item's text.
void take_selection(Handle list) {
  int cur = user::send_message(list, user::lb::GetCurSel);
  // Stored before the check, so a negative answer, meaning no selection, reaches the selected
  // index too while the result text stays as it was.
  lists::set_selected_index(static_cast<int16_t>(cur));
  if (cur < 0 || !g_open) return;
  int len = user::send_message(list, user::lb::GetTextLen, static_cast<uint16_t>(cur));
  if (len < 0) return;
  // One character more than the length, for the terminating zero that the list box writes; the
  // resize below takes it off again.
  std::string text(static_cast<size_t>(len) + 1, '\0');
  user::send_message(list, user::lb::GetText, static_cast<uint16_t>(cur), reinterpret_cast<intptr_t>(text.data()));
  text.resize(static_cast<size_t>(len));
  g_open->result->assign(text);
}

int32_t list_box_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::InitDialog:
      keep_on_screen(dlg);
      user::set_window_text(dlg, reinterpret_cast<const ListRun*>(lp)->caption->view());
      fill(user::get_dlg_item(dlg, kListId));
      return 1;
    case msg::Command:
      switch (wp) {
        case kListId: {
          uint16_t code = platform::hi_word(lp);
          // Other notifications of the list, such as a change of focus, count as handled but
          // change nothing.
          if (code != user::lbn::SelChange && code != user::lbn::DblClk) return 1;
          take_selection(user::get_dlg_item(dlg, kListId));
          if (code == user::lbn::DblClk) user::end_modal(dlg, kConfirmed);
          return 1;
        }
        case user::kIdOk:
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

bool list_box_dialog(Text& result, std::string_view template_name, const Text& caption) {
  ListRun run{&result, &caption};
  ListRun* outer = g_open;
  g_open = &run;
  bool ok = run_standard_dialog(template_name, &list_box_proc, reinterpret_cast<intptr_t>(&run));
  // Put back before the return because the run is a local; a dialog that was open outside this one
  // continues with its own run.
  g_open = outer;
  return ok;
}

}  // namespace zintar::ui::dialogs
