// SCREENCOPY and WINCOPY.
#pragma once

namespace zintar::ui::print {

void register_hard_copy_commands();

}  // namespace zintar::ui::print
