// How many icons a file holds, as the icon-extraction call counts them: an icon file (.ICO)
// is one icon, whatever number of images it has; a Windows executable or library (the 16-bit
// NE and the 32-bit PE format) has as many icons as icon groups among its resources. Any
// other file, or a damaged one, has none.
#pragma once

#include <cstdint>
#include <string_view>

namespace zintar::platform::user {

int count_icons(std::string_view file_bytes);

}  // namespace zintar::platform::user
