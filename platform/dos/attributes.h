// File attributes and file times. Read-only is the host's write permission (of the owner);
// directory is the host's file type; hidden, system and archive, which the host cannot
// express, are stored with the file (an extended attribute, or for the run when the file
// system has none). A file with nothing stored has the archive attribute, as DOS gives it
// to every file it writes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/dos/host_fs.h"

namespace zintar::platform::dos {

enum Attribute : uint8_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrVolume = 8,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

// A file's date and time of the last change, local time.
struct FileTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};
FileTime file_time(time_t t);

Error get_attributes(std::string_view name, uint8_t* attributes);
// Sets read-only, hidden, system and archive: 5 for the directory and volume bits, for the
// null device, or when the host refuses the change.
Error set_attributes(std::string_view name, uint8_t attributes);
Error get_file_time(std::string_view name, FileTime* t);

// The attribute byte of a host file that exists.
uint8_t host_attributes(const std::string& host, const HostStat& st);
inline bool host_read_only(const HostStat& st) { return (st.mode & 0200) == 0; }
// A file was written: it gets the archive attribute again.
void mark_archive(const std::string& host);

}  // namespace zintar::platform::dos
