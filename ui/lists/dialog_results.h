// What the standard dialogs leave behind for the program: the text entered in the last input
// dialog, the entry chosen in the last list-box dialog or file-open dialog, and the position
// selected in the last list-box dialog. The system variables read them; the dialogs write
// them. The last dialog result (1 confirmed, 2 cancelled, or a message box's button) is kept
// by ui/message_box.h.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::ui::lists {

const Text& input_text();
void set_input_text(const Text& t);

const Text& chosen_entry();
void set_chosen_entry(const Text& t);

// The list-box position of the item last selected, -1 when none was selected yet.
int16_t selected_index();
void set_selected_index(int16_t i);

// Registers the three system variables; a run starts with empty texts and index -1.
void register_dialog_results();

}  // namespace zintar::ui::lists
