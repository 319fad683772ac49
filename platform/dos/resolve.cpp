#include "platform/dos/resolve.h"

#include <cerrno>

#include "platform/dos/dos_name.h"
#include "platform/dos/drives.h"
#include "platform/dos/name_cache.h"

namespace zintar::platform::dos {
namespace {

std::string host_child(const std::string& dir, const std::string& dos_name) {
  return (dir == "/" ? "" : dir) + "/" + dos_to_host(dos_name);
}

bool is_null_device(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  return same_name(base, "NUL");
}

// Splits the name into the drive and the list of names to walk from the drive's root.
Error parse(std::string_view name, int* drive, std::vector<std::string>* walk, bool* trailing) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  if (name.empty()) return kPathNotFound;
  walk->clear();
  *trailing = false;
  if (name.front() == '/' && !(name.size() >= 2 && is_separator(name[1]))) {
    // A host absolute path: walk it lexically, then find the drive that holds it.
    std::vector<std::string> host_parts;
    std::string_view rest = name;
    size_t i = 0;
    while (i <= rest.size()) {
      size_t j = i;
      while (j < rest.size() && !is_separator(rest[j])) ++j;
      std::string_view part = strip_name(rest.substr(i, j - i));
      if (part == "..") {
        if (!host_parts.empty()) host_parts.pop_back();
      } else if (!part.empty() && part != ".") {
        host_parts.emplace_back(part);
      }
      i = j + 1;
    }
    *trailing = is_separator(name.back()) && name.size() > 1;
    // The longest prefix of the path that a drive holds; the rest is walked from there,
    // finding names in any case.
    for (size_t keep = host_parts.size() + 1; keep-- > 0;) {
      std::vector<std::string> prefix(host_parts.begin(), host_parts.begin() + static_cast<long>(keep));
      int d = 0;
      std::vector<std::string> below;
      if (!host_to_drive(join_host("/", prefix), &d, &below)) continue;
      *drive = d;
      *walk = below;
      for (size_t k = keep; k < host_parts.size(); ++k) walk->push_back(host_parts[k]);
      return kOk;
    }
    return kPathNotFound;
  }
  if (name.size() >= 2 && name[1] == ':') {
    *drive = drive_number(name[0]);
    if (*drive == 0) return kPathNotFound;
    name.remove_prefix(2);
  } else {
    *drive = current_drive();
  }
  if (!drive_mapped(*drive)) return kInvalidDrive;
  if (name.empty() || !is_separator(name.front())) *walk = drive_directory(*drive);
  size_t i = 0;
  bool any = false;
  while (i <= name.size()) {
    size_t j = i;
    while (j < name.size() && !is_separator(name[j])) ++j;
    std::string_view part = name.substr(i, j - i);
    if (!part.empty()) {
      std::string_view s = strip_name(part);
      if (s.empty()) return kPathNotFound;  // "...", or a name of blanks and dots only
      if (s == "..") {
        if (!walk->empty()) walk->pop_back();
      } else if (s != ".") {
        walk->emplace_back(s);
      }
      any = true;
    }
    i = j + 1;
  }
  *trailing = !name.empty() && is_separator(name.back()) && any;
  return kOk;
}

bool valid(const std::string& part, bool allow_wildcards) {
  for (char c : part) {
    auto u = static_cast<uint8_t>(c);
    if (allow_wildcards && (c == '*' || c == '?')) continue;
    if (is_forbidden_char(u)) return false;
  }
  return true;
}

// Walks directories from `dir`, finding each name in any case: 0, or the DOS error of a
// directory on the way that is missing (3) or cannot be read.
Error walk_directories(std::string* dir, const std::vector<std::string>& names, std::vector<std::string>* parts) {
  HostStat st;
  if (host_fs().stat(*dir, &st) != 0 || st.type != HostStat::kDirectory) return kPathNotFound;
  for (const std::string& name : names) {
    std::string found;
    int e = find_entry(*dir, name, &found, &st);
    if (e != 0 && e != ENOENT && e != ENOTDIR) return error_from_errno(e);
    if (e != 0 || st.type != HostStat::kDirectory) return kPathNotFound;
    parts->push_back(found);
    *dir = host_child(*dir, found);
  }
  return kOk;
}

// Resolves a name; with `search` its last name is the pattern, which is not looked up.
Resolved walk_names(std::string_view name, bool search, std::string* pattern) {
  Resolved r;
  std::vector<std::string> walk;
  bool trailing = false;
  r.error = parse(name, &r.drive, &walk, &trailing);
  if (r.error != kOk) return r;
  std::string root = drive_root(r.drive);
  if (root.empty()) {
    r.error = kInvalidDrive;
    return r;
  }
  if (search) {
    if (trailing || walk.empty()) {
      // "C:\DATEN\" and "C:" search for nothing in particular.
      *pattern = "";
    } else {
      *pattern = walk.back();
      walk.pop_back();
      if (!valid(*pattern, true)) {
        r.error = kPathNotFound;
        return r;
      }
    }
  }
  r.trailing_separator = trailing;
  for (const std::string& part : walk) {
    if (!valid(part, false)) {
      r.error = kPathNotFound;
      return r;
    }
  }
  // The whole path or only its directories: a name after the last separator may be a file.
  bool file_allowed = !search && !trailing && !walk.empty();
  bool null_device = file_allowed && is_null_device(walk.back());

  // Names spelt as they are on the disk need no look into the directories on the way.
  std::string exact = join_host(root, walk);
  if (!null_device && host_fs().stat(exact, &r.st) == 0 && (r.st.type == HostStat::kDirectory || file_allowed)) {
    r.parts = walk;
    r.host = exact;
    r.exists = true;
    return r;
  }
  // The same spelling found before in another letter case, while that path still exists.
  HostFs& fs = host_fs();
  if (!null_device) {
    if (const KeptPath* k = kept_path(fs, exact)) {
      KeptPath known = *k;
      if (fs.stat(known.host, &r.st) == 0 && (r.st.type == HostStat::kDirectory || file_allowed)) {
        r.parts = known.parts;
        r.host = known.host;
        r.exists = true;
        return r;
      }
      forget_path(fs, exact);
    }
  }

  std::vector<std::string> dirs = walk;
  if (file_allowed) dirs.pop_back();
  std::string dir = root;
  if (Error e = walk_directories(&dir, dirs, &r.parts); e != kOk) {
    r.error = e;
    return r;
  }
  if (!file_allowed) {
    r.host = dir;
    r.exists = host_fs().stat(dir, &r.st) == 0;
    if (r.exists && r.st.type == HostStat::kDirectory) keep_path(fs, exact, r.host, r.parts);
    return r;
  }
  const std::string& last = walk.back();
  if (null_device) {
    r.parts.push_back(upper_name(last));
    r.host = "/dev/null";
    r.device = true;
    r.exists = host_fs().stat(r.host, &r.st) == 0;
    return r;
  }
  std::string found;
  int e = find_entry(dir, last, &found, &r.st);
  if (e == 0) {
    r.parts.push_back(found);
    r.host = host_child(dir, found);
    r.exists = true;
    keep_path(fs, exact, r.host, r.parts);
  } else if (e == ENOENT) {
    r.parts.push_back(last);  // a new name, as written
    r.host = host_child(dir, last);
  } else {
    r.error = error_from_errno(e);
  }
  return r;
}

}  // namespace

std::string Resolved::dos_name() const {
  std::string s(1, drive_letter(drive));
  s += ":\\";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) s += '\\';
    s += parts[k];
  }
  return s;
}

int find_entry(const std::string& dir, const std::string& name, std::string* found, HostStat* st) {
  HostFs& fs = host_fs();
  int e = fs.stat(host_child(dir, name), st);
  if (e == 0) {
    *found = name;
    return 0;
  }
  if (e != ENOENT) return e;
  // Another letter case: the name found for this spelling before, while it still exists.
  if (const std::string* kept = kept_name(fs, dir, name)) {
    std::string known = *kept;
    e = fs.stat(host_child(dir, known), st);
    if (e == 0) {
      *found = known;
      return 0;
    }
    forget_name(fs, dir, name);
    if (e != ENOENT) return e;
  }
  std::vector<std::string> names;
  if (int le = fs.list(dir, &names); le != 0) return le;
  std::string best;
  bool have = false;
  for (const std::string& host : names) {
    std::string dos;
    if (!host_name_matches(host, name) || !host_to_dos(host, &dos)) continue;
    if (!have || dos < best) {
      best = dos;
      have = true;
    }
  }
  if (!have) return ENOENT;
  e = fs.stat(host_child(dir, best), st);
  if (e != 0) return e;
  keep_name(fs, dir, name, best);
  *found = best;
  return 0;
}

Resolved resolve(std::string_view name) { return walk_names(name, false, nullptr); }

Resolved resolve_search(std::string_view mask, std::string* pattern) {
  pattern->clear();
  return walk_names(mask, true, pattern);
}

}  // namespace zintar::platform::dos
