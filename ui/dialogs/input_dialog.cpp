/*
 * Runs a modal prompt with one edit field and hands the typed text back to the caller.
 * input_dialog puts pointers to the caller's texts in an InputRun on its stack; the initial-dialog
 * message gets it as its parameter, and the OK branch reaches it through g_open. The value is
 * written only on OK, which is how a cancelled dialog leaves it alone.
 */
#include "ui/dialogs/input_dialog.h"

#include <string>

#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "ui/dialogs/standard_dialog.h"

namespace zintar::ui::dialogs {
namespace {

namespace user = platform::user;
namespace msg = platform::user::msg;

constexpr int kPromptId = 100;
constexpr int kFieldId = 101;

struct InputRun {
  const Text* prompt;
  const Text* caption;
  Text* value;
};

InputRun& run_of(intptr_t param) { return *reinterpret_cast<InputRun*>(param); }
// The run whose dialog is open (modal: one at a time; a nested one saves the outer).
InputRun* g_open = nullptr;

// Takes the field's present length, so it serves both the start text and every later change.
void enable_ok(Handle dlg) {
  Handle field = user::get_dlg_item(dlg, kFieldId);
  user::enable_window(user::get_dlg_item(dlg, user::kIdOk), user::send_message(field, msg::GetTextLength) > 0);
}

int32_t input_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::InitDialog: {
      keep_on_screen(dlg);
      const InputRun& run = run_of(lp);
      Handle field = user::get_dlg_item(dlg, kFieldId);
      user::send_message(field, user::em::LimitText, kInputLimit);
      user::set_window_text(dlg, run.caption->view());
      user::set_window_text(user::get_dlg_item(dlg, kPromptId), run.prompt->view());
      user::set_window_text(field, run.value->view());
      enable_ok(dlg);
      // Selects the whole start text, so that the first key typed replaces it.
      user::send_message(field, user::em::SetSel, 0, platform::make_long(0, 0xFFFF));
      return 1;  // the first control, the field, gets the focus
    }
    case msg::Command:
      switch (wp) {
        case kFieldId:
          if (platform::hi_word(lp) == user::en::Change) enable_ok(dlg);
          return 1;
        case user::kIdOk: {
          // Enter reaches here as well: a disabled OK takes nothing.
          if (!user::is_window_enabled(user::get_dlg_item(dlg, user::kIdOk))) return 1;
          std::string typed = user::get_window_text(user::get_dlg_item(dlg, kFieldId));
          // The field accepts one character more than is handed back: of 254 typed characters the
          // last is dropped.
          if (typed.size() > static_cast<size_t>(kInputTaken)) typed.resize(kInputTaken);
          if (g_open) g_open->value->assign(typed);
          user::end_modal(dlg, kConfirmed);
          return 1;
        }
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

bool input_dialog(const Text& prompt, const Text& caption, Text& value) {
  InputRun run{&prompt, &caption, &value};
  InputRun* outer = g_open;
  g_open = &run;
  bool ok = run_standard_dialog("INPUT", &input_proc, reinterpret_cast<intptr_t>(&run));
  // The run lives on this stack frame, so g_open must not keep pointing at it after the return; an
  // outer dialog gets its own run back.
  g_open = outer;
  return ok;
}

}  // namespace zintar::ui::dialogs
