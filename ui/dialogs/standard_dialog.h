// Running one of the module's standard dialogs: modal, owned by the main window, recorded in
// the transcript, and the main window repainted at once afterwards where the dialog lay.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/handles.h"

namespace zintar::ui::dialogs {

using platform::Handle;
using DialogProc = int32_t (*)(Handle dlg, uint16_t message, uint16_t wparam, intptr_t lparam);

// What a standard dialog's procedure hands to end_modal.
constexpr int kConfirmed = 1;
constexpr int kCancelled = 0;

// Runs the template (its name in any case) with the procedure; `param` is the long
// parameter of the initial-dialog message. The owner is the main window, or no window while
// there is none. True when the dialog ended confirmed; a template the module lacks, or a
// dialog that could not be made, counts as cancelled.
bool run_standard_dialog(std::string_view template_name, DialogProc proc, intptr_t param = 0);

// Moves a dialog that would reach beyond the right or bottom edge of the screen back onto
// it (the wide dialogs in the system font need most of a 640-pixel screen); the initial
// dialog message of each standard dialog calls it.
void keep_on_screen(Handle dlg);

}  // namespace zintar::ui::dialogs
