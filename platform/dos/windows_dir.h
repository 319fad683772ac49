// The Windows directory the runtime offers programs: C:\WINDOWS, with SYSTEM below it and
// the Windows profile WIN.INI in it. The runtime's own C: folder gets them when it is made.
#pragma once

#include <string>

#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

std::string windows_directory();  // C:\WINDOWS
std::string system_directory();   // C:\WINDOWS\SYSTEM
std::string win_ini_name();       // C:\WINDOWS\WIN.INI

// Makes WINDOWS, WINDOWS/SYSTEM and WIN.INI below a host directory where they are missing.
// A WIN.INI that exists is left as it is.
Error prepare_windows_tree(const std::string& host_root);

// What a new WIN.INI holds: the sections the runtime reads, with the German settings.
extern const char* const kDefaultWinIni;

}  // namespace zintar::platform::dos
