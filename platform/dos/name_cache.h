// The names found for spellings in another letter case. Finding "BRIEF.TXT" when the disk
// holds "Brief.txt" means reading the whole directory; the name found is kept here, keyed by
// the directory and the spelling asked for, so that the next lookup of the same spelling
// costs one stat of the name found. A kept name is used only after that stat shows it still
// exists; when it does not (the file was deleted or renamed, by the program or anyone else),
// the directory is read again. Lookups that find nothing are not kept, so a file created
// later is found. The spelling itself is always tried first, so a file made later under
// exactly that name wins over what was kept.
#pragma once

#include <string>
#include <vector>

namespace zintar::platform::dos {

class HostFs;

// The name kept for `name` in `dir` under the file system `fs`, or nullptr.
const std::string* kept_name(const HostFs& fs, const std::string& dir, const std::string& name);
void keep_name(const HostFs& fs, const std::string& dir, const std::string& name, const std::string& found);
void forget_name(const HostFs& fs, const std::string& dir, const std::string& name);
// Whole paths the same way: the host path spelt as asked (which did not exist) leads to the
// host path found and the DOS names of its parts.
struct KeptPath {
  std::string host;
  std::vector<std::string> parts;
};
const KeptPath* kept_path(const HostFs& fs, const std::string& spelt);
void keep_path(const HostFs& fs, const std::string& spelt, const std::string& host, const std::vector<std::string>& parts);
void forget_path(const HostFs& fs, const std::string& spelt);

// Forgets every kept name and path (tests; a new drive table).
void forget_kept_names();

}  // namespace zintar::platform::dos
