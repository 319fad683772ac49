// The message-box command and the last dialog result.
#pragma once

#include <cstdint>

namespace zintar::ui {

// The button number of the last message box, or 1 / 2 after the standard dialogs.
int16_t last_dialog_result();
void set_last_dialog_result(int16_t v);

void register_message_box_command();

}  // namespace zintar::ui
