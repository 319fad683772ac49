// The dialog functions of the standard dialogs built on the element list and on a typed
// text: the edit box, the list box and the input dialog. Each opens its dialog owned by the
// main window, hands back what was chosen (trimmed of codes 0 to 32 at both ends) and sets
// the last dialog result: 1 confirmed, 2 cancelled.
#include "core/api.h"
#include "core/numtext.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "ui/dialogs/edit_box_dialog.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/list_box_dialog.h"
#include "ui/lists/dialog_results.h"
#include "ui/message_box.h"
#include "ui/units.h"

namespace zintar::ui::dialogs {
namespace {

constexpr int16_t kResultConfirmed = 1;
constexpr int16_t kResultCancelled = 2;

void note_result(bool confirmed) { set_last_dialog_result(confirmed ? kResultConfirmed : kResultCancelled); }

// @EDITDLG(title, variant): variant 2 the fixed-pitch box, any other the system font's;
// 1 when confirmed, 0 when cancelled.
void fn_edit_box() {
  Text title = core::read_string(',', core::kAny);
  int16_t variant = core::read_int(')');
  bool ok = edit_box_dialog(variant == 2 ? "EDITBOX2" : "EDITBOX1", title);
  note_result(ok);
  core::set_long_result(ok ? 1 : 0, core::kInt);
}

// The list-box template of a variant: 1 to 6 and 8 their own, every other value LISTBOX7.
const char* list_box_template(int16_t variant) {
  static const char* const kTemplates[] = {"LISTBOX1", "LISTBOX2", "LISTBOX3", "LISTBOX4",
                                           "LISTBOX5", "LISTBOX6", "LISTBOX7", "LISTBOX8"};
  return variant >= 1 && variant <= 8 ? kTemplates[variant - 1] : "LISTBOX7";
}

// @LISTDLG$(title, variant): the chosen entry, which the chosen-entry variable then reads;
// the empty text when cancelled.
void fn_list_box() {
  Text title = core::read_string(',', core::kAny);
  int16_t variant = core::read_int(')');
  Text chosen;
  bool ok = list_box_dialog(chosen, list_box_template(variant), title);
  note_result(ok);
  if (!ok) {
    core::set_text_result(Text());
    return;
  }
  chosen = trim(chosen);
  lists::set_chosen_entry(chosen);
  core::set_text_result(chosen);
}

// @INPUTDLG$(prompt, title, default): the entered text, which the input-text variable then
// reads; IntResult and LongResult hold its integer value (0 when it is none). The empty
// text when cancelled.
void fn_input() {
  Text prompt = core::read_string(',', core::kAny);
  Text title = core::read_string(',', core::kAny);
  Text value = core::read_string(')', core::kAny);
  bool ok = input_dialog(prompt, title, value);
  note_result(ok);
  Text entered = ok ? trim(value) : Text();
  int32_t number = ok ? core::text_to_long(entered) : 0;
  if (ok) lists::set_input_text(entered);
  core::set_text_result(entered);
  core::registers().l = number;
  core::registers().i = static_cast<int16_t>(number);
}

}  // namespace

void install_dialogs() {
  functions::register_function(fn::EDITDLG, fn_edit_box);
  functions::register_function(fn::LISTDLG_S, fn_list_box);
  functions::register_function(fn::INPUTDLG_S, fn_input);
}

}  // namespace zintar::ui::dialogs
