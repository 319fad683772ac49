// System variables that read the file layer: the I/O status, the current drive and the
// Windows directories.
#include <string>

#include "core/api.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/channels.h"
#include "data/files/files_unit.h"
#include "functions/sysvars.h"
#include "platform/dos/directory.h"
#include "platform/dos/windows_dir.h"

namespace zintar::data::files {
namespace {

// Directory texts are cut at 150 characters.
constexpr size_t kMaxDirectoryText = 150;

void text_value(std::string s) {
  if (s.size() > kMaxDirectoryText) s.resize(kMaxDirectoryText);
  core::registers().s.assign(s);
  core::registers().kind = core::kString;
}

// The I/O status OR the DOS error; reading resets both.
void io_status_var() {
  core::registers().i = static_cast<int16_t>(take_io_status());
  core::registers().kind = core::kString;
}

// The current drive: the first two characters of its current directory (C:).
void drive_var() {
  std::string path;
  platform::dos::current_directory(0, &path);
  text_value(path.substr(0, 2));
}

void windows_dir_var() { text_value(platform::dos::windows_directory()); }
void system_dir_var() { text_value(platform::dos::system_directory()); }

}  // namespace

void register_files_sysvars() {
  functions::register_sysvar(sv::IOSTATUS, io_status_var);
  functions::register_sysvar(sv::DRIVE, drive_var);
  functions::register_sysvar(sv::WINDIR, windows_dir_var);
  functions::register_sysvar(sv::SYSDIR, system_dir_var);
}

}  // namespace zintar::data::files
