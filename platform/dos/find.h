// Directory searches: find first and find next. A search lists the entries of one
// directory whose names match a pattern (dos_name.h) and whose attributes the search
// allows: entries with the hidden, system or directory attribute only when the search
// attributes include it; read-only and archive never hold an entry back; volume labels
// never come. "." and ".." come first in every directory but a drive's root, as plain
// directories (attribute 16 alone, as DOS made them); the other entries follow sorted by
// name. Host names that the code page cannot spell, or that hold characters a DOS name
// cannot hold, are left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

struct FindEntry {
  std::string name;  // as on the disk
  uint8_t attributes = 0;
  uint32_t size = 0;
  FileTime time;
};

class Search {
 public:
  // Starts a search for a mask such as C:\DATEN\*.TXT: 3 when the directory does not exist,
  // 18 when nothing matches.
  Error first(std::string_view mask, uint8_t attributes, FindEntry* entry);
  // The next entry of the search: 18 when there is none (again and again), 18 also
  // without a search started.
  Error next(FindEntry* entry);

 private:
  std::vector<FindEntry> entries_;
  size_t next_ = 0;
};

}  // namespace zintar::platform::dos
