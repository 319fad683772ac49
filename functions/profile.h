// Entries of the Windows profile (WIN.INI) that the functions read: the regional date
// format of section INTL. The file layer installs the reader; until one is installed every
// entry counts as absent, so the documented defaults apply.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace zintar::functions {

// Looks up `key` in `section` of WIN.INI (both compared without regard to case by the
// reader) and returns its value (Windows-1252), or `def` when the entry is absent. The
// file layer's WIN.INI reader has this form.
using ProfileReader = std::string (*)(std::string_view section, std::string_view key, std::string_view def);

// nullptr removes the reader.
void set_profile_reader(ProfileReader reader);

// The entry's value, or `fallback` when it is absent; cut to `max_chars` characters, as a
// read into a buffer of max_chars + 1 bytes would.
Text profile_string(std::string_view section, std::string_view key, std::string_view fallback, int max_chars);

}  // namespace zintar::functions
