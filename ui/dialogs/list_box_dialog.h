// The list-box dialogs (templates "LISTBOX1" to "LISTBOX8"): the element list to choose
// from, sorted or in its order, in the system font or a fixed-pitch one.
#pragma once

#include <string_view>

#include "core/text.h"

namespace zintar::ui::dialogs {

// Pixels of horizontal scrolling room per character of the longest element.
constexpr int kPixelsPerCharacter = 8;

// Every selection in the list (a click, the keys, a double click) puts the item's text into
// `result` and its position in the list into the selected index at once; a double click
// then confirms. When nothing was selected, `result` keeps what it held. True when confirmed.
bool list_box_dialog(Text& result, std::string_view template_name, const Text& caption);

}  // namespace zintar::ui::dialogs
