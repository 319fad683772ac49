// The drive table: each drive letter that a program may name maps to a host directory, and
// each drive has a current directory of its own. Drives are numbered as DOS numbers them:
// 1 is A:, 3 is C:, 26 is Z:.
//
// The table is built once at start-up from three layers, each overriding the one before:
//   1. defaults: C: is a per-user folder of the runtime ($XDG_DATA_HOME/zintar/c, else
//      ~/.local/share/zintar/c), made on first use with WINDOWS\, WINDOWS\SYSTEM\ and a
//      WIN.INI; Z: is the host root;
//   2. the configuration file (--config FILE, else $XDG_CONFIG_HOME/zintar/zintar.ini or
//      ~/.config/zintar/zintar.ini when it exists), section [drives]:
//          [drives]
//          D = /srv/daten        ; a host directory (~ and paths relative to the file work)
//          Z =                   ; an empty value leaves the drive unmapped
//   3. --drive X=DIR on the command line (relative to the current directory).
// The start drive and directory are the host's current directory, expressed through the
// drive whose directory holds it most closely.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

constexpr int kDriveC = 3;
constexpr int kDriveZ = 26;

struct DriveSetup {
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR, in order
  std::string config_file;  // --config FILE; empty: the per-user file if there is one
  std::string start_dir;    // host directory to start in; empty: the current directory
  bool defaults = true;     // false: only the drives named here (tests)
};

// Builds the drive table and the start directory. Returns what the user should be told
// about settings that could not be used (a missing directory, a bad line), one text each;
// such a drive stays unmapped.
std::vector<std::string> configure_drives(const DriveSetup& setup);

// The drive letter's number (1..26), or 0 for a character that is no letter.
int drive_number(char letter);
inline char drive_letter(int drive) { return static_cast<char>('A' + drive - 1); }

bool drive_mapped(int drive);
// The host directory of a mapped drive, made first if it is the runtime's own C: folder.
// Empty for an unmapped drive, or when that folder cannot be made.
std::string drive_root(int drive);

// The host directory of a mapped drive without making anything: empty for the runtime's
// C: folder until it is made.
std::string existing_drive_root(int drive);

int current_drive();
Error select_drive(int drive);  // 15 for an unmapped drive

// The current directory of a drive: the names below its root, as they are on the disk.
const std::vector<std::string>& drive_directory(int drive);
void set_drive_directory(int drive, std::vector<std::string> parts);

// The drive and the names below its root through which a host path (absolute, without
// "." or "..") is reached: the mapped directory holding it most closely wins. False when
// no drive reaches it or a name on the way has no DOS spelling.
bool host_to_drive(const std::string& host, int* drive, std::vector<std::string>* parts);

// A host path below a root: root + "/" + the names (UTF-8) joined by "/".
std::string join_host(const std::string& root, const std::vector<std::string>& dos_parts);

// The per-user configuration file ($XDG_CONFIG_HOME/zintar/zintar.ini), whether or not it
// exists; empty without a home.
std::string default_config_file();

// The runtime's per-user C: folder (not necessarily made yet).
std::string default_c_folder();

}  // namespace zintar::platform::dos
