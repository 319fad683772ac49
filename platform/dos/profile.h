// Profile (INI) files: entries read and written as the Windows profile functions do it
// (ini_text.h), for the Windows profile WIN.INI and for files programs name. A file name
// without a drive or directory names a file in the Windows directory (C:\WINDOWS).
//
// Writing never leaves a half-written file: the new text goes to a temporary file in the
// same directory, which then replaces the old one in one step. A read-only file, or one
// another open denies writing to, is not written (5, 32).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

// The entry's value, or `def` when the file, the section or the key is missing.
std::string read_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                std::string_view def);
// The same for WIN.INI.
std::string read_win_ini(std::string_view section, std::string_view key, std::string_view def);

// Sets an entry; the file is made when it does not exist (3 when its directory is missing).
Error write_profile_string(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view value);
Error write_win_ini(std::string_view section, std::string_view key, std::string_view value);
// Removes an entry, or a whole section.
Error delete_profile_key(std::string_view file, std::string_view section, std::string_view key);
Error delete_profile_section(std::string_view file, std::string_view section);

// Puts `bytes` in place of the host file `host` (made when it does not exist) through a new
// file beside it, which takes the old file's permissions (`mode`, 0: the default ones) and
// stored attributes (`stored`, if given) before it replaces the old one in one step.
Error replace_host_file(const std::string& host, const std::string& bytes, unsigned mode = 0,
                        const uint8_t* stored = nullptr);

// The DOS name a profile file name stands for (C:\WINDOWS\NAME.INI for a bare name).
std::string profile_file_name(std::string_view file);

}  // namespace zintar::platform::dos
