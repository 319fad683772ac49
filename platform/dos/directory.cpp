/*
 * Carries out the directory and drive operations by combining three services: resolve turns a DOS
 * name into a host path, the drive table holds roots and current directories, and the host file
 * system does the work. Host failures come back as DOS codes. Changing directory only updates the
 * drive table; the current directory of the host process is not touched.
 */
#include "platform/dos/directory.h"

#include <cerrno>
#include <vector>

#include "platform/dos/dos_name.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/resolve.h"

namespace zintar::platform::dos {
namespace {

int drive_or_current(int drive) { return drive == 0 ? current_drive() : drive; }

}  // namespace

Error make_directory(std::string_view name) {
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (r.exists || r.device) return kAccessDenied;
  return error_from_errno(host_fs().mkdir(r.host, 0777));
}

Error remove_directory(std::string_view name) {
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.is_directory()) return kPathNotFound;
  // No parts left after resolving means the name is the root of its drive.
  if (r.parts.empty()) return kAccessDenied;
  // Drives may overlap, so one host directory can be current under another letter and path. Device
  // and inode numbers reveal that where names would not. existing_drive_root is used because
  // drive_root would create the default C: folder just for this check.
  for (int d = 1; d <= 26; ++d) {
    std::string root = existing_drive_root(d);
    HostStat st;
    if (root.empty() || host_fs().stat(join_host(root, drive_directory(d)), &st) != 0) continue;
    if (st.dev == r.st.dev && st.ino == r.st.ino) return kCurrentDirectory;
  }
  int e = host_fs().rmdir(r.host);
  return e == ENOTEMPTY || e == EEXIST ? kAccessDenied : error_from_errno(e);
}

Error change_directory(std::string_view name) {
  bool with_drive = name.size() >= 2 && name[1] == ':';
  if (with_drive) {
    int d = drive_number(name[0]);
    // Asking for the root also makes the runtime's own C: folder if it is still pending, so the
    // directory exists when the name is resolved.
    if (d == 0 || !drive_mapped(d) || drive_root(d).empty()) return kInvalidDrive;
  }
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.is_directory()) return kPathNotFound;
  // The directory is remembered for the drive the name resolved to, even when no letter was given.
  set_drive_directory(r.drive, r.parts);
  if (with_drive) select_drive(r.drive);
  return kOk;
}

Error current_directory(int drive, std::string* path) {
  // The path is filled in before the drive is checked, so a caller that ignores the error still
  // gets text; drive 27 gives "?:\".
  int d = drive_or_current(drive);
  *path = std::string(1, d >= 1 && d <= 26 ? drive_letter(d) : '?') + ":\\";
  if (!drive_mapped(d)) return kInvalidDrive;
  const std::vector<std::string>& parts = drive_directory(d);
  for (size_t k = 0; k < parts.size(); ++k) {
    // The root already ends in a backslash, so separators go only between names: DATEN and ALT on
    // C: give C:\DATEN\ALT.
    if (k) *path += '\\';
    *path += parts[k];
  }
  return kOk;
}

Error disk_space(int drive, uint64_t* total, uint64_t* free) {
  *total = *free = 0;
  int d = drive_or_current(drive);
  if (!drive_mapped(d)) return kInvalidDrive;
  std::string root = drive_root(d);
  // A mapped drive can still have no root here, when the default folder could not be made.
  if (root.empty()) return kInvalidDrive;
  return error_from_errno(host_fs().space(root, total, free));
}

}  // namespace zintar::platform::dos
