/*
 * Reads and edits INI files named the DOS way. Reading opens the file, parses it with IniText and
 * falls back to the caller's default. Every edit takes one route through edit_profile(): resolve
 * the name, load the old text, apply the change in memory, and hand the result to
 * replace_host_file(), which swaps in a complete new file. A failed write therefore leaves the old
 * file in place.
 */
#include "platform/dos/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/dos/attributes.h"
#include "platform/dos/file.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/ini_text.h"
#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"

namespace zintar::platform::dos {
namespace {

constexpr uint32_t kMaxProfileBytes = 16u << 20;

Error read_all(File& f, std::string* out) {
  uint32_t size = 0;
  if (Error e = f.size(&size); e != kOk) return e;
  if (size > kMaxProfileBytes) size = kMaxProfileBytes;
  out->assign(size, '\0');
  uint32_t got = 0;
  Error e = f.read(out->data(), size, &got);
  // Cut to what was really read, or the text would end in NUL bytes.
  out->resize(got);
  return e;
}

// A file that does not exist starts as empty text, so setting a key creates it. The callback runs
// before this returns, which lets callers capture their arguments by reference.
Error edit_profile(std::string_view file, const std::function<void(IniText&)>& edit) {
  std::string name = profile_file_name(file);
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  std::string old;
  std::string host = r.host;
  unsigned mode = 0;
  uint8_t stored = 0;
  bool have_stored = false;
  if (r.exists) {
    if (r.device || r.st.type != HostStat::kFile) return kAccessDenied;
    // Opening for writing checks the read-only attribute and the other opens' sharing.
    File f;
    if (Error e = f.open(name, kReadWrite | kDenyWrite); e != kOk) return e;
    if (Error e = read_all(f, &old); e != kOk) return e;
    f.close();
    // A link is followed: the file it names is the one replaced.
    if (int e = host_fs().canonical(r.host, &host); e != 0) return error_from_errno(e);
    // Stays 0 for a new file, which tells replace_host_file() to leave the permissions as the open
    // made them.
    mode = r.st.mode;
    // Hidden and system stay with the file that takes its place.
    have_stored = host_fs().get_dos_attributes(host, &stored) == 0;
  }
  IniText ini(old);
  edit(ini);
  std::string bytes = ini.bytes();
  if (bytes == old) return kOk;  // nothing changed (or nothing to remove from a missing file)
  if (Error e = replace_host_file(host, bytes, mode, have_stored ? &stored : nullptr); e != kOk) return e;
  mark_archive(host);
  return kOk;
}

}  // namespace

Error replace_host_file(const std::string& host, const std::string& bytes, unsigned mode, const uint8_t* stored) {
  HostFs& fs = host_fs();
  static unsigned counter = 0;
  // The temporary file sits beside the target because rename cannot cross file systems. Process id
  // and counter keep names apart, as in WIN.INI.~1234-1, and O_EXCL refuses one that exists.
  std::string temp = host + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  int fd = -1;
  if (int e = fs.open(temp, O_WRONLY | O_CREAT | O_EXCL, 0666, &fd); e != 0) return error_from_errno(e);
  size_t done = 0;
  int e = fs.pwrite(fd, bytes.data(), bytes.size(), 0, &done);
  if (e == 0 && done != bytes.size()) e = ENOSPC;
  // The data is synchronised before the rename, so that the name does not come to point at
  // contents not yet on the disk.
  if (e == 0) e = fs.fsync(fd);
  // Closed whatever happened before; the first error is the one reported.
  int ce = fs.close(fd);
  if (e == 0) e = ce;
  // Attributes go on before the mode, since a mode without write permission could make the host
  // refuse them. Both precede the rename, so the file appears under its name complete.
  if (e == 0 && stored) e = fs.set_dos_attributes(temp, *stored);
  if (e == 0 && mode != 0) e = fs.chmod(temp, mode);
  if (e == 0) e = fs.rename(temp, host);
  if (e != 0) {
    fs.unlink(temp);
    return error_from_errno(e);
  }
  return kOk;
}

std::string profile_file_name(std::string_view file) {
  // A name with a separator or colon is used as it stands; a bare one belongs to the Windows
  // directory.
  if (file.find_first_of("\\/:") != std::string_view::npos) return std::string(file);
  return windows_directory() + "\\" + std::string(file);
}

std::string read_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                std::string_view def) {
  File f;
  if (f.open(profile_file_name(file), kReadOnly | kDenyNone) != kOk) return std::string(def);
  std::string bytes;
  if (read_all(f, &bytes) != kOk) return std::string(def);
  auto v = IniText(bytes).get(section, key);
  // A key that is present but empty gives an empty string, not the default.
  return v ? *v : std::string(def);
}

std::string read_win_ini(std::string_view section, std::string_view key, std::string_view def) {
  return read_profile_string(win_ini_name(), section, key, def);
}

Error write_profile_string(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view value) {
  return edit_profile(file, [&](IniText& ini) { ini.set(section, key, value); });
}

Error write_win_ini(std::string_view section, std::string_view key, std::string_view value) {
  return write_profile_string(win_ini_name(), section, key, value);
}

Error delete_profile_key(std::string_view file, std::string_view section, std::string_view key) {
  // Removing a key that is not there leaves the text equal, so it succeeds without writing.
  return edit_profile(file, [&](IniText& ini) { ini.remove_key(section, key); });
}

Error delete_profile_section(std::string_view file, std::string_view section) {
  return edit_profile(file, [&](IniText& ini) { ini.remove_section(section); });
}

}  // namespace zintar::platform::dos
