// The edit box (templates "EDITBOX1" and "EDITBOX2"): the element list as lines of one
// multi-line text, with copy, cut and paste through the clipboard; OK makes the edited lines
// the new element list.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace zintar::ui::dialogs {

// The text of the elements, each followed by CR LF. An element that would bring the text to
// kEditTextRoom characters or more (counting the element but not its line end) is left out.
constexpr size_t kEditTextRoom = 63999;
std::string element_list_text();

// True when confirmed: the element list then holds the edited lines, at most the first
// 10000, each cut to 255 characters (the empty line after a final line end is no line of
// its own). Cancelled, the list stays as it was.
bool edit_box_dialog(std::string_view template_name, const Text& caption);

}  // namespace zintar::ui::dialogs
