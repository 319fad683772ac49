// Texts across the boundary to the driver: the program's Windows-1252 and the drivers' UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace zintar::data::odbc {

std::string to_driver(const Text& t);
// Characters Windows-1252 cannot hold become "?".
std::string from_driver(std::string_view s);
// The same into `out` (replacing what it held), without allocating for plain ASCII.
void from_driver(std::string_view s, std::string& out);

}  // namespace zintar::data::odbc
