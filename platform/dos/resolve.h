// DOS names to host paths. A DOS name is an optional drive letter with a colon, then names
// separated by "\" or "/": from the drive's root when it starts with a separator, else from
// the drive's current directory. "." and ".." work as in DOS (".." stops at the root), and
// trailing blanks and dots of a name are ignored. Existing names are found whatever their
// case; a new name is created as written. A name that starts with "/" and no drive is a
// host absolute path; it is reached through the drive whose directory holds it. NUL, in
// any directory and with any extension, is the null device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/host_fs.h"

namespace zintar::platform::dos {

struct Resolved {
  Error error = kOk;   // 3 a directory on the way is missing or a name invalid, 15 no drive
  int drive = 0;       // 1 = A:
  std::vector<std::string> parts;  // the names below the drive's root, found ones as on disk
  std::string host;    // the host path
  bool exists = false;
  bool device = false;  // the null device
  bool trailing_separator = false;  // the name ended in "\": it must be a directory
  HostStat st;          // when it exists

  bool is_directory() const { return exists && st.type == HostStat::kDirectory; }
  // The full DOS name: C:\DATEN\BRIEF.TXT.
  std::string dos_name() const;
};

Resolved resolve(std::string_view name);

// For directory searches: the directory part of a mask must exist; its last name is the
// pattern, not looked up ("C:\DATEN\*.TXT" gives C:\DATEN and "*.TXT").
Resolved resolve_search(std::string_view mask, std::string* pattern);

// The directory `dir` holds an entry `name` in some case: its spelling on the disk.
// ENOENT when there is none.
int find_entry(const std::string& dir, const std::string& name, std::string* found, HostStat* st);

}  // namespace zintar::platform::dos
