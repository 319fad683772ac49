// How a combo box and the list it drops down speak to each other (private messages of the
// window system, above the range the control messages use).
#pragma once

#include <cstdint>

#include "platform/user/messages.h"

namespace zintar::platform::user::detail {

// To the list: short = the combo box it belongs to.
constexpr uint16_t kListSetCombo = 0x7F00;
// From the list to its combo box: short = the item.
constexpr uint16_t kListSelChanged = 0x7F01;  // the selection moved (keys, the mouse)
constexpr uint16_t kListChosen = 0x7F02;      // a click or Enter chose it
constexpr uint16_t kListCancelled = 0x7F03;   // Escape, or a press outside the list

// The window procedure of list boxes, for the list class of combo boxes.
WndProc list_box_proc();

}  // namespace zintar::platform::user::detail
