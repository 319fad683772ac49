/*
 * Builds a DOS attribute byte from a host file's type, its write permission and a stored byte, and
 * splits such a byte up again when attributes are set. Functions that take a DOS name resolve it
 * first and pass on the error of that step; those that take a host path work on it directly.
 * Setting attributes touches both the stored byte and the host permissions, and the order of these
 * changes matters.
 */
#include "platform/dos/attributes.h"

#include "platform/dos/resolve.h"

namespace zintar::platform::dos {
namespace {

// Read-only is left out because a file takes it from its permissions; only directories may have it
// stored as well.
constexpr uint8_t kStoredBits = kAttrHidden | kAttrSystem | kAttrArchive;

}  // namespace

// The C library counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year
// 2024, month 1.
FileTime file_time(time_t t) {
  struct tm tm {};
  localtime_r(&t, &tm);
  FileTime f;
  f.year = tm.tm_year + 1900;
  f.month = tm.tm_mon + 1;
  f.day = tm.tm_mday;
  f.hour = tm.tm_hour;
  f.minute = tm.tm_min;
  f.second = tm.tm_sec;
  return f;
}

uint8_t host_attributes(const std::string& host, const HostStat& st) {
  uint8_t stored = 0;
  bool have = host_fs().get_dos_attributes(host, &stored) == 0;
  uint8_t a = 0;
  if (st.type == HostStat::kDirectory) {
    // A directory is read-only when either the stored bit or the missing write permission says so.
    // With nothing stored it does not get the archive bit that a file would.
    a = kAttrDirectory | (have ? stored & (kStoredBits | kAttrReadOnly) : 0);
    if (host_read_only(st)) a |= kAttrReadOnly;
  } else {
    // A read-only bit in the stored byte is masked off here, so the permissions alone decide for a
    // file. Stored 2 with mode 0444 gives 3; nothing stored with mode 0644 gives 32.
    a = have ? stored & kStoredBits : kAttrArchive;
    if (host_read_only(st)) a |= kAttrReadOnly;
  }
  return a;
}

void mark_archive(const std::string& host) {
  uint8_t stored = 0;
  // With nothing stored there is nothing to do, since host_attributes already reports archive for
  // such a file.
  if (host_fs().get_dos_attributes(host, &stored) == 0 && !(stored & kAttrArchive))
    host_fs().set_dos_attributes(host, static_cast<uint8_t>(stored | kAttrArchive));
}

Error get_attributes(std::string_view name, uint8_t* attributes) {
  *attributes = 0;
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.exists) return kFileNotFound;
  *attributes = r.device ? 0 : host_attributes(r.host, r.st);
  return kOk;
}

Error set_attributes(std::string_view name, uint8_t attributes) {
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.exists) return kFileNotFound;
  if (r.device || (attributes & (kAttrVolume | kAttrDirectory))) return kAccessDenied;
  HostFs& fs = host_fs();
  bool read_only = attributes & kAttrReadOnly;
  uint8_t stored = attributes & kStoredBits;
  unsigned mode = r.st.mode;
  if (r.is_directory()) {
    // A directory without write permission could not take new files, which a read-only
    // DOS directory can: its read-only attribute is stored instead.
    if (read_only) stored |= kAttrReadOnly;
    else mode |= 0200u;
  } else if (read_only != host_read_only(r.st)) {
    // Setting read-only removes write permission for everyone: 0644 becomes 0444. Clearing it
    // restores the owner's bit and those the umask allows: with umask 022, 0444 becomes 0644; with
    // 002 it becomes 0664.
    mode = read_only ? mode & ~0222u : mode | 0200u | (0222u & ~fs.umask_bits());
  }
  // The stored attributes change only while the entry is writable (the host refuses it
  // otherwise, except to root): write permission first, the final permissions last.
  unsigned now = r.st.mode;
  // From here on `now` follows the mode the entry really has, while r.st.mode keeps the one it
  // started with.
  if (host_read_only(r.st)) {
    if (int e = fs.chmod(r.host, now | 0200u); e != 0) return error_from_errno(e);
    now |= 0200u;
  }
  if (int e = fs.set_dos_attributes(r.host, stored); e != 0) {
    // Takes back the temporary write permission, so a refused change leaves the entry's mode as it
    // was found.
    if (now != r.st.mode) fs.chmod(r.host, r.st.mode);
    return error_from_errno(e);
  }
  // The comparison is with `now`, not with the original mode. A 0444 file that stays read-only was
  // raised to 0644 above and must go back to 0444 here.
  if (mode != now) {
    if (int e = fs.chmod(r.host, mode); e != 0) return error_from_errno(e);
  }
  return kOk;
}

// On an error *t keeps what the caller had in it, whereas get_attributes zeroes its result first.
Error get_file_time(std::string_view name, FileTime* t) {
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.exists) return kFileNotFound;
  *t = file_time(r.st.mtime);
  return kOk;
}

}  // namespace zintar::platform::dos
