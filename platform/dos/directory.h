// Directories and drives: make, remove and change directories, the current directory of a
// drive, and the size and free space of a drive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

// 5 when the name exists already, 3 when its parent does not.
Error make_directory(std::string_view name);
// 3 when it does not exist (or is a file), 5 when it is not empty or is a drive's root,
// 16 when it is the current directory of a drive.
Error remove_directory(std::string_view name);
// Makes the directory the current one of its drive; a drive letter also makes that drive
// the current drive ("D:" alone only switches the drive). 3 when it does not exist,
// 15 for an unmapped drive.
Error change_directory(std::string_view name);

// The current directory of a drive (0 = the current drive, 1 = A:) as C:\DATEN, or C:\ at
// the root. 15 for an unmapped drive, with *path = "C:\".
Error current_directory(int drive, std::string* path);

// Total and free bytes of a drive (0 = the current drive): 15 for an unmapped drive.
Error disk_space(int drive, uint64_t* total, uint64_t* free);

}  // namespace zintar::platform::dos
