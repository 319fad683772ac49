/*
 * Holds the table that maps drive letters to host directories, with one current directory per
 * drive and one current drive. configure_drives rebuilds it from the defaults, the configuration
 * file and the command line, in that order, and must run before the other functions find any
 * mapped drive. Paths are then translated both ways: join_host builds a host path from a root and
 * DOS names, and host_to_drive finds the drive that contains a host path. The runtime's own C:
 * folder is created only when drive_root is first asked for it.
 */
#include "platform/dos/drives.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos/dos_name.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/ini_text.h"
#include "platform/dos/windows_dir.h"
#include "platform/host/config_file.h"

namespace zintar::platform::dos {
namespace {

// The two flags are independent: a folder left by an earlier run exists, yet stays pending until
// drive_root has prepared its Windows directory.
struct Drive {
  std::string root;                // canonical host directory; empty: not mapped
  std::vector<std::string> cwd;    // current directory below the root
  bool pending_default = false;    // the runtime's own C: folder, made on first use
  bool exists = true;              // false while that folder is not made yet
};

// Slot 0 is never mapped, so drive numbers index the array directly and 0 can mean "none".
struct DriveTable {
  std::array<Drive, 27> d;  // 1..26
  int current = kDriveC;
};

DriveTable g_table;
// drive_directory returns a reference, so its answer for an invalid number must be an object that
// outlives the call.
const std::vector<std::string> kNoParts;

// An unset variable and an empty one look the same to callers.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The canonical form of an existing directory, or empty.
std::string canonical_dir(const std::string& path) {
  char buf[PATH_MAX];
  // realpath fails unless the whole path exists, and it resolves symbolic links. host_to_drive
  // compares roots as plain text, which works only with such canonical paths.
  if (!::realpath(path.c_str(), buf)) return "";
  HostStat st;
  if (host_fs().stat(buf, &st) != 0 || st.type != HostStat::kDirectory) return "";
  return buf;
}

std::string current_host_dir() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

// ~ and relative paths of a setting, relative to `base`.
std::string expand(const std::string& value, const std::string& base) {
  // "~/c" becomes the home directory plus "/c". A name such as "~x/c" is not expanded and counts
  // as a relative path.
  if (value == "~" || value.rfind("~/", 0) == 0) return env("HOME") + value.substr(1);
  if (!value.empty() && value[0] == '/') return value;
  return base + "/" + value;
}

// A per-user file of the runtime: below the XDG folder named by `variable`, else below
// `fallback` in the home directory; empty when there is neither.
std::string user_path(const char* variable, const char* fallback, const char* rest) {
  std::string dir = env(variable);
  if (dir.empty()) {
    std::string home = env("HOME");
    if (home.empty()) return "";
    dir = home + fallback;
  }
  return dir + rest;
}


bool read_host_file(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  // Copying an empty file sets the fail state of ss, but not that of `in`. An empty configuration
  // file therefore still counts as read.
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

void map_drive(int drive, const std::string& dir, const std::string& origin, std::vector<std::string>& problems) {
  Drive& d = g_table.d[drive];
  // The slot is cleared before anything is checked, so a later setting replaces an earlier one
  // completely. An empty directory unmaps the drive, even the default C:, and a bad one does not
  // bring the earlier mapping back.
  d = Drive{};
  if (dir.empty()) return;
  std::string root = canonical_dir(dir);
  if (root.empty()) {
    problems.push_back(origin + ": drive " + drive_letter(drive) + ": " + dir + " is no directory; the drive stays unmapped");
    return;
  }
  d.root = root;
}

void split_host(const std::string& rest, std::vector<std::string>* parts, bool* ok) {
  parts->clear();
  *ok = true;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = rest.find('/', i);
    if (j == std::string::npos) j = rest.size();
    // Empty names from leading or doubled slashes are skipped: "/a//b" gives a and b.
    if (j > i) {
      std::string dos;
      // A name DOS cannot spell clears *ok but does not end the loop, so the caller must check *ok
      // before using the parts.
      if (!host_to_dos(rest.substr(i, j - i), &dos)) *ok = false;
      parts->push_back(dos);
    }
    i = j + 1;
  }
}

}  // namespace

// The one place that names the file is the configuration-file service.
std::string default_config_file() { return config_file_path(""); }

// With XDG_DATA_HOME=/d this is /d/zintar/c; without it and with HOME=/home/u it is
// /home/u/.local/share/zintar/c.
std::string default_c_folder() { return user_path("XDG_DATA_HOME", "/.local/share", "/zintar/c"); }

int drive_number(char letter) {
  auto u = static_cast<unsigned char>(letter);
  if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 32);
  return u >= 'A' && u <= 'Z' ? u - 'A' + 1 : 0;
}

std::vector<std::string> configure_drives(const DriveSetup& setup) {
  std::vector<std::string> problems;
  // Every key of [drives] is read here; what is no drive letter is reported below.
  register_config_section("drives");
  // Everything from an earlier call is dropped, current directories included.
  g_table = DriveTable{};
  std::string here = current_host_dir();
  if (setup.defaults) {
    std::string c = default_c_folder();
    if (!c.empty()) {
      g_table.d[kDriveC].pending_default = true;
      g_table.d[kDriveC].root = c;
      std::string made = canonical_dir(c);
      g_table.d[kDriveC].exists = !made.empty();
      // A folder that does not exist yet has no canonical form, so the plain path stays as the
      // root until drive_root makes it.
      if (!made.empty()) g_table.d[kDriveC].root = made;
    }
    // Z: covers the whole host tree, so a start directory outside the other drives still has a
    // drive unless a setting changes Z:.
    g_table.d[kDriveZ].root = "/";

    std::string file = setup.config_file.empty() ? default_config_file() : setup.config_file;
    std::string bytes;
    if (!file.empty() && read_host_file(file, &bytes)) {
      // Relative directories in the file count from the file's own folder. "cfg/z.ini" gives cfg
      // below the current directory, "z.ini" the current directory itself, and "/z.ini" an empty
      // string that becomes "/".
      std::string file_dir = file.find('/') == std::string::npos ? here : file.substr(0, file.rfind('/'));
      if (file_dir.empty()) file_dir = "/";
      if (file_dir[0] != '/') file_dir = here + "/" + file_dir;
      IniText ini(bytes);
      for (const auto& [key, value] : ini.entries("drives")) {
        int n = key.size() == 1 ? drive_number(key[0]) : 0;
        if (n == 0) {
          problems.push_back(file + ": [drives] " + key + " is no drive letter");
          continue;
        }
        map_drive(n, value.empty() ? "" : expand(value, file_dir), file, problems);
      }
    } else if (!setup.config_file.empty()) {
      problems.push_back(setup.config_file + ": cannot read the configuration file");
    }
  }
  for (const auto& [letter, dir] : setup.drives) {
    int n = drive_number(letter);
    if (n == 0) {
      problems.push_back(std::string("--drive ") + letter + "=" + dir + ": no drive letter");
      continue;
    }
    // Applied after the configuration file, so the command line wins for the same letter. Relative
    // directories count from the current directory here.
    map_drive(n, dir.empty() ? "" : expand(dir, here), "--drive", problems);
  }

  // Start where the host is.
  std::string start = setup.start_dir.empty() ? here : canonical_dir(setup.start_dir);
  int drive = 0;
  std::vector<std::string> parts;
  if (!start.empty() && host_to_drive(start, &drive, &parts)) {
    g_table.current = drive;
    g_table.d[drive].cwd = parts;
  } else {
    // Without a usable start directory the choice is C:, then the lowest mapped letter. If no
    // drive is mapped, C: is still recorded, and calls that need its root fail.
    g_table.current = drive_mapped(kDriveC) ? kDriveC : 0;
    for (int k = 1; k <= 26 && g_table.current == 0; ++k)
      if (drive_mapped(k)) g_table.current = k;
    if (g_table.current == 0) g_table.current = kDriveC;
  }
  return problems;
}

bool drive_mapped(int drive) { return drive >= 1 && drive <= 26 && !g_table.d[drive].root.empty(); }

std::string drive_root(int drive) {
  if (!drive_mapped(drive)) return "";
  Drive& d = g_table.d[drive];
  // Any failure below returns an empty root and leaves the drive pending, so the next call tries
  // again.
  if (d.pending_default) {
    // The runtime's own folder: made with its Windows directory the first time it is used.
    for (size_t i = 1; i <= d.root.size(); ++i) {
      if (i == d.root.size() || d.root[i] == '/') {
        // Each prefix that ends at a slash is made in turn: /home, /home/u, /home/u/c. EEXIST is
        // the normal answer for the upper levels.
        int e = host_fs().mkdir(d.root.substr(0, i), 0777);
        if (e != 0 && e != EEXIST) return "";
      }
    }
    if (prepare_windows_tree(d.root) != kOk) return "";
    std::string made = canonical_dir(d.root);
    if (made.empty()) return "";
    // The path can be made canonical only now that it exists; host_to_drive needs that form to
    // recognise paths inside the folder.
    d.root = made;
    d.pending_default = false;
    d.exists = true;
  }
  return d.root;
}

// Never creates anything: the default C: gives an empty string until its folder exists.
std::string existing_drive_root(int drive) {
  if (!drive_mapped(drive) || !g_table.d[drive].exists) return "";
  return g_table.d[drive].root;
}

int current_drive() { return g_table.current; }

Error select_drive(int drive) {
  if (!drive_mapped(drive)) return kInvalidDrive;
  g_table.current = drive;
  return kOk;
}

// The reference points into the table, so a later set_drive_directory or configure_drives changes
// what it shows; copy it to keep the old value.
const std::vector<std::string>& drive_directory(int drive) {
  if (drive < 1 || drive > 26) return kNoParts;
  return g_table.d[drive].cwd;
}

void set_drive_directory(int drive, std::vector<std::string> parts) {
  if (drive >= 1 && drive <= 26) g_table.d[drive].cwd = std::move(parts);
}

bool host_to_drive(const std::string& host, int* drive, std::vector<std::string>* parts) {
  int best = 0;
  size_t best_len = 0;
  for (int k = 1; k <= 26; ++k) {
    const Drive& d = g_table.d[k];
    if (d.root.empty() || !d.exists) continue;
    const std::string& r = d.root;
    // The character after the root must be a slash or the end, or a root /data would also claim
    // /database. The root "/" already ends in its slash and needs its own test.
    bool inside = r == "/" ? host.rfind('/', 0) == 0
                           : host.compare(0, r.size(), r) == 0 && (host.size() == r.size() || host[r.size()] == '/');
    // The longest root wins, so a path inside the C: folder belongs to C: although Z: at "/"
    // contains it too. Between equal roots the lowest letter stays.
    if (inside && (best == 0 || r.size() > best_len)) {
      best = k;
      best_len = r.size();
    }
  }
  if (best == 0) return false;
  bool ok = true;
  split_host(host.substr(best_len), parts, &ok);
  // On this failure *drive is unchanged, but *parts has already been overwritten.
  if (!ok) return false;
  *drive = best;
  return true;
}

std::string join_host(const std::string& root, const std::vector<std::string>& dos_parts) {
  // A root of "/" is dropped to avoid a double slash: "/" with DATEN gives /DATEN. With no parts
  // the result would be empty, so "/" is put back below.
  std::string p = root == "/" ? "" : root;
  for (const auto& part : dos_parts) p += "/" + dos_to_host(part);
  return p.empty() ? "/" : p;
}

}  // namespace zintar::platform::dos
