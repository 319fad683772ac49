#include "platform/dos/windows_dir.h"

#include <cerrno>

#include "platform/dos/host_fs.h"
#include "platform/dos/profile.h"

namespace zintar::platform::dos {

const char* const kDefaultWinIni =
    "[windows]\r\n"
    "device=PDF-Drucker,PDF,C:\\DRUCK\\\r\n"
    "\r\n"
    "[intl]\r\n"
    "sDate=.\r\n"
    "sShortDate=dd.MM.yyyy\r\n";

std::string windows_directory() { return "C:\\WINDOWS"; }
std::string system_directory() { return "C:\\WINDOWS\\SYSTEM"; }
std::string win_ini_name() { return "C:\\WINDOWS\\WIN.INI"; }

Error prepare_windows_tree(const std::string& host_root) {
  HostFs& fs = host_fs();
  std::string base = host_root == "/" ? "" : host_root;
  for (const char* dir : {"/WINDOWS", "/WINDOWS/SYSTEM"}) {
    int e = fs.mkdir(base + dir, 0777);
    if (e != 0 && e != EEXIST) return error_from_errno(e);
  }
  std::string ini = base + "/WINDOWS/WIN.INI";
  HostStat st;
  if (fs.stat(ini, &st) == 0) return kOk;
  // Put in place whole, so that a full disk or a crash never leaves a half-made WIN.INI that
  // later runs would take as it is.
  return replace_host_file(ini, kDefaultWinIni);
}

}  // namespace zintar::platform::dos
