// Command lines split the way DOS and Windows programs split theirs: blanks and tabs
// separate arguments; double quotes group blanks into one argument and are removed; inside
// an argument 2n backslashes before a quote give n backslashes and the quote groups, 2n+1
// give n backslashes and a literal quote; other backslashes are kept as they are. The
// program name itself ends at the first blank outside quotes and keeps its backslashes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zintar::platform::process {

std::vector<std::string> split_command_line(std::string_view line);

}  // namespace zintar::platform::process
