// The names found for spellings in another letter case. Finding "BRIEF.TXT" when the disk
// holds "Brief.txt" means reading the whole directory; the name found is kept here, keyed by
// the directory and the spelling asked for, so that the next lookup of the same spelling
// costs one stat of the name found. A kept name is used only after that stat shows it still
// exists; when it does not (the file was deleted or renamed, by the program or anyone else),
// the directory is read again. Lookups that find nothing are not kept, so a file created
// later is found.
#pragma once

#include <string>

namespace zintar::platform::dos {

class HostFs;

// The name kept for `name` in `dir` under the file system `fs`, or nullptr.
const std::string* kept_name(const HostFs& fs, const std::string& dir, const std::string& name);
void keep_name(const HostFs& fs, const std::string& dir, const std::string& name, const std::string& found);
void forget_name(const HostFs& fs, const std::string& dir, const std::string& name);
// Forgets every kept name (tests; a new drive table).
void forget_kept_names();

}  // namespace zintar::platform::dos
