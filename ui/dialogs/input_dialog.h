// The one-line input dialog (template "INPUT"): a prompt above a field of at most 254
// characters, OK only while the field holds something.
#pragma once

#include "core/text.h"

namespace zintar::ui::dialogs {

// The longest text the field takes, and the part of it the dialog hands back.
constexpr int kInputLimit = 254;
constexpr int kInputTaken = 253;

// Shows the prompt and the caption; `value` is the field's start text and, when the dialog
// is confirmed, the typed text (its first kInputTaken characters). Cancelled, `value` is
// left as it was. True when confirmed.
bool input_dialog(const Text& prompt, const Text& caption, Text& value);

}  // namespace zintar::ui::dialogs
