/*
 * Answers a DOS wildcard search from a list built up front. first() lists one host directory,
 * filters and sorts it into entries_, and next() hands out one entry per call until kNoMoreFiles.
 * Files made after first() therefore do not appear, and another first() starts over.
 */
#include "platform/dos/find.h"

#include <algorithm>

#include "platform/dos/dos_name.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/resolve.h"

namespace zintar::platform::dos {
namespace {

// Hidden, system and directory entries need their bit in the search; other attributes never
// exclude. A hidden directory is dropped when only directories are asked for.
bool allowed(uint8_t entry, uint8_t search) {
  uint8_t special = entry & (kAttrHidden | kAttrSystem | kAttrDirectory);
  return (special & ~search) == 0;
}

FindEntry make_entry(std::string name, const std::string& host, const HostStat& st) {
  FindEntry e;
  e.name = std::move(name);
  e.attributes = host_attributes(host, st);
  e.size = st.type == HostStat::kFile ? static_cast<uint32_t>(st.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : st.size) : 0;
  e.time = file_time(st.mtime);
  return e;
}

}  // namespace

Error Search::first(std::string_view mask, uint8_t attributes, FindEntry* entry) {
  entries_.clear();
  next_ = 0;
  std::string pattern;
  Resolved dir = resolve_search(mask, &pattern);
  // What is missing here is the directory to search, hence the path error.
  if (dir.error != kOk) return dir.error == kFileNotFound ? kPathNotFound : dir.error;
  if (!dir.is_directory()) return kPathNotFound;
  HostFs& fs = host_fs();
  std::vector<std::string> names;
  if (int e = fs.list(dir.host, &names); e != 0) return error_from_errno(e);
  // Keeps paths in the host root from starting with two slashes.
  std::string base = dir.host == "/" ? "" : dir.host;

  std::vector<FindEntry> found;
  for (const std::string& host : names) {
    std::string dos;
    if (!host_to_dos(host, &dos) || !match_pattern(pattern, dos)) continue;
    HostStat st;
    std::string path = base + "/" + host;
    if (fs.stat(path, &st) != 0) continue;  // a dangling link, or gone since the listing
    if (st.type == HostStat::kOther) continue;
    FindEntry e = make_entry(dos, path, st);
    if (allowed(e.attributes, attributes)) found.push_back(std::move(e));
  }
  std::sort(found.begin(), found.end(), [](const FindEntry& a, const FindEntry& b) {
    std::string ua = upper_name(a.name), ub = upper_name(b.name);
    // Names equal but for case fall back to their exact spelling, which keeps the order definite.
    return ua != ub ? ua < ub : a.name < b.name;
  });
  // A drive's root has no dot entries; elsewhere they precede the sorted names.
  if (!dir.parts.empty() && (attributes & kAttrDirectory)) {
    for (const char* dots : {".", ".."}) {
      if (!match_pattern(pattern, dots)) continue;
      HostStat st;
      if (fs.stat(base + "/" + dots, &st) != 0) continue;
      // The entries "." and ".." are plain directories, whatever the attributes of the
      // directories they stand for (programs skip [.] and [..] by their brackets).
      FindEntry e = make_entry(dots, base + "/" + dots, st);
      e.attributes = kAttrDirectory;
      entries_.push_back(std::move(e));
    }
  }
  for (auto& e : found) entries_.push_back(std::move(e));
  // With no match, next() supplies kNoMoreFiles.
  return next(entry);
}

Error Search::next(FindEntry* entry) {
  if (next_ >= entries_.size()) return kNoMoreFiles;
  *entry = entries_[next_++];
  return kOk;
}

}  // namespace zintar::platform::dos
