/*
 * Carries out file operations by calling the host's POSIX functions and turns their result and
 * errno into a plain return value, 0 for success. The transfer calls loop over partial transfers,
 * so callers need no retry of their own. The DOS attribute byte lives in an extended attribute of
 * the file, or in a map in memory when the host refuses such attributes. Callers get the object
 * from host_fs(), which follows one process-wide pointer that set_host_fs() moves, so a
 * replacement takes effect at the next host_fs() call.
 */
#include "platform/dos/host_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace zintar::platform::dos {
namespace {

constexpr const char* kAttrName = "user.zintar.dosattr";

// Anything that is no regular file, directory or character device, such as a pipe or socket, keeps
// the type kOther. The mask 07777 drops the type bits from the mode: 0100644 becomes 0644, a value
// that chmod takes as it is.
HostStat from_stat(const struct stat& s) {
  HostStat h;
  if (S_ISREG(s.st_mode)) h.type = HostStat::kFile;
  else if (S_ISDIR(s.st_mode)) h.type = HostStat::kDirectory;
  else if (S_ISCHR(s.st_mode)) h.type = HostStat::kDevice;
  h.mode = s.st_mode & 07777;
  h.size = static_cast<uint64_t>(s.st_size);
  h.mtime = s.st_mtime;
  h.dev = s.st_dev;
  h.ino = s.st_ino;
  return h;
}

// File systems without user extended attributes keep the DOS attributes here, for the
// lifetime of the process.
std::map<std::pair<uint64_t, uint64_t>, uint8_t>& fallback_attributes() {
  // Keyed by device and inode rather than by path, so an entry still applies after a rename and
  // under another hard link.
  static std::map<std::pair<uint64_t, uint64_t>, uint8_t> m;
  return m;
}

// EPERM counts as missing support because Linux gives it for user attributes on anything but
// regular files and directories.
bool no_xattr_support(int e) { return e == ENOTSUP || e == EOPNOTSUPP || e == EPERM; }

HostFs g_host;
HostFs* g_current = &g_host;

}  // namespace

int HostFs::open(const std::string& path, int flags, unsigned mode, int* fd) {
  // O_CLOEXEC is added to whatever the caller asks for, so programs started by this process do not
  // inherit the descriptor.
  int r = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (r < 0) return errno;
  *fd = r;
  return 0;
}

int HostFs::close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int HostFs::pread(int fd, void* buf, size_t n, uint64_t offset, size_t* done) {
  *done = 0;
  auto* p = static_cast<char*>(buf);
  // One call may deliver less than was asked. With n = 100 and a first result of 60, the second
  // round asks for 40 bytes at offset + 60. An interrupted call is repeated without moving *done.
  while (*done < n) {
    ssize_t r = ::pread(fd, p + *done, n - *done, static_cast<off_t>(offset + *done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Zero means the end of the file: the call succeeds and *done tells how much there was.
    if (r == 0) break;
    *done += static_cast<size_t>(r);
  }
  return 0;
}

int HostFs::pwrite(int fd, const void* buf, size_t n, uint64_t offset, size_t* done) {
  *done = 0;
  const auto* p = static_cast<const char*>(buf);
  while (*done < n) {
    ssize_t r = ::pwrite(fd, p + *done, n - *done, static_cast<off_t>(offset + *done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that makes no progress would repeat forever here, so it ends as a full disk.
    if (r == 0) return ENOSPC;
    *done += static_cast<size_t>(r);
  }
  return 0;
}

int HostFs::ftruncate(int fd, uint64_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int HostFs::map_shared(int fd, uint64_t length, uint8_t** base) {
  *base = nullptr;
  void* p = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // mmap reports failure with MAP_FAILED, not with a null pointer. A length of 0 fails with
  // EINVAL.
  if (p == MAP_FAILED) return errno;
  *base = static_cast<uint8_t*>(p);
  return 0;
}

void HostFs::unmap(uint8_t* base, uint64_t length) {
  if (base) ::munmap(base, static_cast<size_t>(length));
}

int HostFs::fsync(int fd) {
  if (::fsync(fd) == 0) return 0;
  // Devices (the null device) cannot be synchronised; that is no failure.
  return errno == EINVAL || errno == EROFS ? 0 : errno;
}

int HostFs::fstat(int fd, HostStat* st) {
  struct stat s;
  if (::fstat(fd, &s) != 0) return errno;
  *st = from_stat(s);
  return 0;
}

int HostFs::stat(const std::string& path, HostStat* st) {
  struct stat s;
  if (::stat(path.c_str(), &s) != 0) return errno;
  *st = from_stat(s);
  return 0;
}

int HostFs::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int HostFs::unlink(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
int HostFs::mkdir(const std::string& path, unsigned mode) { return ::mkdir(path.c_str(), mode) == 0 ? 0 : errno; }
int HostFs::rmdir(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }
int HostFs::chmod(const std::string& path, unsigned mode) { return ::chmod(path.c_str(), mode) == 0 ? 0 : errno; }

// Sets the access time to the same moment as the modification time.
int HostFs::utime(const std::string& path, time_t mtime) {
  struct utimbuf t;
  t.actime = mtime;
  t.modtime = mtime;
  return ::utime(path.c_str(), &t) == 0 ? 0 : errno;
}

int HostFs::list(const std::string& dir, std::vector<std::string>* names) {
  names->clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno;
  // readdir returns null both at the end and on failure, and only errno tells them apart, so it
  // must be zero beforehand. It is saved before closedir, which may change it. On a failure the
  // names read so far stay in the list.
  errno = 0;
  while (struct dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names->emplace_back(e->d_name);
  }
  int err = errno;
  ::closedir(d);
  return err;
}

// Counts in fragments of f_frsize bytes: 1000 blocks of 4096 give 4096000. The available figure
// uses f_bavail, the blocks open to unprivileged users, not all free ones.
int HostFs::space(const std::string& path, uint64_t* total, uint64_t* available) {
  struct statvfs v;
  if (::statvfs(path.c_str(), &v) != 0) return errno;
  *total = static_cast<uint64_t>(v.f_blocks) * v.f_frsize;
  *available = static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
  return 0;
}

int HostFs::get_dos_attributes(const std::string& path, uint8_t* attributes) {
  uint8_t v = 0;
  ssize_t r = ::getxattr(path.c_str(), kAttrName, &v, 1);
  if (r == 1) {
    *attributes = v;
    return 0;
  }
  // An attribute that exists but is empty counts as none stored.
  int e = r < 0 ? errno : ENODATA;
  // The map is asked after ENODATA too, since an earlier set may have been refused and have put
  // the byte there.
  if (e == ENODATA || no_xattr_support(e)) {
    struct stat s;
    if (::stat(path.c_str(), &s) != 0) return errno;
    auto it = fallback_attributes().find({s.st_dev, s.st_ino});
    if (it == fallback_attributes().end()) return ENODATA;
    *attributes = it->second;
    return 0;
  }
  return e;
}

int HostFs::set_dos_attributes(const std::string& path, uint8_t attributes) {
  if (::setxattr(path.c_str(), kAttrName, &attributes, 1, 0) == 0) return 0;
  int e = errno;
  // Only a lack of support leads to the map; other failures, such as a missing file, go back to
  // the caller.
  if (!no_xattr_support(e)) return e;
  struct stat s;
  if (::stat(path.c_str(), &s) != 0) return errno;
  fallback_attributes()[{s.st_dev, s.st_ino}] = attributes;
  return 0;
}

int HostFs::canonical(const std::string& path, std::string* out) {
  // With a null buffer realpath allocates the result itself, so it has to be freed here.
  char* r = ::realpath(path.c_str(), nullptr);
  if (!r) return errno;
  *out = r;
  std::free(r);
  return 0;
}

unsigned HostFs::umask_bits() {
  // The mask can be read only by setting another one, hence the second call that puts the old one
  // back.
  mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

HostFs& host_fs() { return *g_current; }
// g_current is never null, so host_fs() can dereference it unchecked. The object put in must live
// until another one replaces it.
void set_host_fs(HostFs* fs) { g_current = fs ? fs : &g_host; }

}  // namespace zintar::platform::dos
