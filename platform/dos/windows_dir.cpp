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
  std::string ini = base + "/WINDOWS/WIN.INI";
  HostStat st;
  if (fs.stat(ini, &st) == 0) return kOk;
  // Written beside it and put in place whole, so that a full disk or a crash never leaves a
  // half-made WIN.INI that later runs would take as it is.
  std::string temp = ini + ".~new";
  int fd = -1;
  int e = fs.open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0666, &fd);
  if (e != 0) return error_from_errno(e);
  size_t n = std::strlen(kDefaultWinIni), done = 0;
  e = fs.pwrite(fd, kDefaultWinIni, n, 0, &done);
  if (e == 0 && done != n) e = ENOSPC;
  if (e == 0) e = fs.fsync(fd);
  int ce = fs.close(fd);
  if (e == 0) e = ce;
  if (e == 0) e = fs.rename(temp, ini);
  if (e != 0) fs.unlink(temp);
  return error_from_errno(e);
}

}  // namespace zintar::platform::dos
