#include "platform/dos/windows_dir.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/host_fs.h"

namespace zintar::platform::dos {

const char* const kDefaultWinIni =
    "[windows]\r\n"
    "device=\r\n"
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
  int fd = -1;
  int e = fs.open(base + "/WINDOWS/WIN.INI", O_WRONLY | O_CREAT | O_EXCL, 0666, &fd);
  if (e == EEXIST) return kOk;
  if (e != 0) return error_from_errno(e);
  size_t n = std::strlen(kDefaultWinIni), done = 0;
  e = fs.pwrite(fd, kDefaultWinIni, n, 0, &done);
  fs.close(fd);
  return error_from_errno(e);
}

}  // namespace zintar::platform::dos
