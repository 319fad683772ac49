/*
 * Opens, reads, writes, maps, renames and deletes host files by DOS name, turning host errno
 * values into DOS error codes. A name passes through resolve() to a host path, and file operations
 * then go through host_fs(). Opening a plain file enters it in a process-wide table keyed by
 * device and inode, which later opens consult for sharing conflicts and close() clears again.
 * Bytes already in the file can also be changed through a mapping: map_writes() must succeed
 * first, then store() copies under a SIGBUS handler. When store() returns false, the caller has to
 * use write().
 */
#include "platform/dos/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/resolve.h"

namespace zintar::platform::dos {
namespace {

// The opens of this process, by file, for the sharing rules.
struct OpenRecord {
  // The address of the owning File, so a move has to repoint it.
  const File* file;
  uint8_t mode;
};
// Never destroyed: Files that live in other static objects may close at process exit,
// after the statics of this file are gone.
std::map<std::pair<uint64_t, uint64_t>, std::vector<OpenRecord>>& open_files() {
  // Keying by device and inode lets different names of one host file share a list.
  static auto* m = new std::map<std::pair<uint64_t, uint64_t>, std::vector<OpenRecord>>;
  return *m;
}

// The low three bits are a number, not flags: 0 reads, 1 writes, 2 does both. Each test therefore
// rules out the one access that lacks the ability.
bool reads(uint8_t mode) { return (mode & 7) != kWriteOnly; }
bool writes(uint8_t mode) { return (mode & 7) != kReadOnly; }

// Does an open with `deny` refuse an access of `mode`?
bool denies(uint8_t deny, uint8_t mode) {
  // A deny of 0x22 masks to 0x20, kDenyWrite, so mode 0x42 (read and write) is refused while 0x40
  // (read only) passes.
  switch (deny & 0x70) {
    case kDenyAll: return true;
    case kDenyWrite: return writes(mode);
    case kDenyRead: return reads(mode);
    default: return false;
  }
}

bool sharing_conflict(uint64_t dev, uint64_t ino, uint8_t mode) {
  auto it = open_files().find({dev, ino});
  if (it == open_files().end()) return false;
  // Both directions count. With 0x42 already open, a new 0x20 (read only, deny write) is not
  // denied by the old open, but would itself deny the writing that open already has.
  for (const OpenRecord& o : it->second)
    if (denies(o.mode, mode) || denies(mode, o.mode)) return true;
  return false;
}

constexpr int kHowOpen = 0, kHowCreate = 1, kHowCreateNew = 2;

// A store into a mapping faults when the file was cut behind the handle's back or the host
// cannot give the page room. The fault of a store in progress is caught: a private page takes
// the place of the one that cannot be had, the store completes into it, and the flag tells the
// store to give the mapping up and leave the bytes to a write. Any other fault goes on to the
// handler that was there before, or ends the process as it would have.
struct StoreGuard {
  // The half-open address range of the store in progress; a null lo means there is none, and the
  // handler passes the fault on.
  std::atomic<uint8_t*> lo{nullptr}, hi{nullptr};
  volatile sig_atomic_t faulted = 0;
  uintptr_t page = 4096;
  struct sigaction previous {};
  bool installed = false;
};
StoreGuard& store_guard() {
  static auto* g = new StoreGuard;
  return *g;
}

void on_bus_error(int sig, siginfo_t* info, void* context) {
  StoreGuard& g = store_guard();
  auto* at = static_cast<uint8_t*>(info->si_addr);
  uint8_t* lo = g.lo.load(std::memory_order_relaxed);
  uint8_t* hi = g.hi.load(std::memory_order_relaxed);
  if (lo && at >= lo && at < hi) {
    // MAP_FIXED needs a page-aligned address: with 4096-byte pages, 0x7012345 becomes 0x7012000.
    // After the return the faulting instruction runs again and finds the new page.
    void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) & ~(g.page - 1));
    if (::mmap(page, g.page, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED) {
      g.faulted = 1;
      return;
    }
  }
  // SA_SIGINFO in the saved flags tells which of the two handler forms the previous owner
  // registered.
  if ((g.previous.sa_flags & SA_SIGINFO) && g.previous.sa_sigaction) {
    g.previous.sa_sigaction(sig, info, context);
  } else if (!(g.previous.sa_flags & SA_SIGINFO) && g.previous.sa_handler != SIG_DFL &&
             g.previous.sa_handler != SIG_IGN) {
    g.previous.sa_handler(sig);
  } else if (!(g.previous.sa_flags & SA_SIGINFO) && g.previous.sa_handler == SIG_IGN && info->si_code <= 0) {
    // Sent by a process, and ignored before: still ignored.
  } else {
    // The default action, as without this handler.
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
  }
}

bool install_store_guard() {
  StoreGuard& g = store_guard();
  // A second registration would save this handler as its own predecessor, and a foreign fault
  // would then call it without end.
  if (g.installed) return true;
  long page = ::sysconf(_SC_PAGESIZE);
  if (page > 0) g.page = static_cast<uintptr_t>(page);
  struct sigaction sa {};
  sa.sa_sigaction = on_bus_error;
  // SA_SIGINFO delivers the fault address. SA_NODEFER keeps SIGBUS unblocked inside the handler,
  // so the raise() of the default action takes effect at once.
  sa.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  if (::sigaction(SIGBUS, &sa, &g.previous) != 0) return false;
  g.installed = true;
  return true;
}

}  // namespace

// The member defaults leave fd_ at -1, so the close() inside the assignment finds nothing to
// close.
File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = other.fd_;
  mode_ = other.mode_;
  pos_ = other.pos_;
  device_ = other.device_;
  dev_ = other.dev_;
  ino_ = other.ino_;
  dos_name_ = std::move(other.dos_name_);
  host_ = std::move(other.host_);
  map_ = other.map_;
  map_length_ = other.map_length_;
  known_size_ = other.known_size_;
  // With its mapping and, below, its descriptor cleared, the source's destructor cannot give up
  // what now belongs here.
  other.map_ = nullptr;
  other.map_length_ = 0;
  // The sharing record still names the source. Left so, release() would not find it, and the stale
  // record could refuse later opens.
  if (fd_ >= 0 && !device_) {
    for (OpenRecord& o : open_files()[{dev_, ino_}])
      if (o.file == &other) o.file = this;
  }
  other.fd_ = -1;
  return *this;
}

File::~File() { close(); }

// Removes this handle's sharing record, and the file's whole list once it is empty, then marks the
// handle closed.
void File::release() {
  if (!device_) {
    auto it = open_files().find({dev_, ino_});
    if (it != open_files().end()) {
      auto& v = it->second;
      for (size_t k = 0; k < v.size(); ++k)
        if (v[k].file == this) {
          v.erase(v.begin() + static_cast<long>(k));
          break;
        }
      if (v.empty()) open_files().erase(it);
    }
  }
  fd_ = -1;
}

Error File::open(std::string_view name, uint8_t mode) { return open_as(name, mode, kHowOpen); }
Error File::create(std::string_view name, uint8_t sharing) {
  // Only the sharing bits of the argument count; the access is forced to read and write, so 0x21
  // becomes 0x22.
  return open_as(name, static_cast<uint8_t>(kReadWrite | (sharing & 0x70)), kHowCreate);
}
Error File::create_new(std::string_view name, uint8_t sharing) {
  return open_as(name, static_cast<uint8_t>(kReadWrite | (sharing & 0x70)), kHowCreateNew);
}

// The members are set only after the last check, so a failed open leaves the File closed, even if
// it held another file before.
Error File::open_as(std::string_view name, uint8_t mode, int how) {
  if (is_open()) close();
  if ((mode & 7) > kReadWrite) return kInvalidAccess;
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (r.exists) {
    if (how == kHowCreateNew) return kFileExists;
    if (r.st.type != HostStat::kFile && r.st.type != HostStat::kDevice) return kAccessDenied;
    if (r.st.type == HostStat::kFile && writes(mode) && host_read_only(r.st)) return kAccessDenied;
  } else if (how == kHowOpen) {
    return kFileNotFound;
  }
  HostFs& fs = host_fs();
  int flags = (mode & 7) == kReadOnly ? O_RDONLY : (mode & 7) == kWriteOnly ? O_WRONLY : O_RDWR;
  // O_EXCL makes the host report a file that appeared after the lookup, instead of opening it
  // unnoticed.
  if (how != kHowOpen && !r.exists) flags |= O_CREAT | O_EXCL;
  int fd = -1;
  int e = fs.open(r.host, flags, 0666, &fd);
  if (e == EEXIST && how == kHowCreate) {
    // Made by someone else since the lookup: take it as an existing file.
    e = fs.open(r.host, flags & ~(O_CREAT | O_EXCL), 0666, &fd);
  } else if (e == EEXIST) {
    return kFileExists;
  }
  if (e != 0) return error_from_errno(e);
  HostStat st;
  if (int se = fs.fstat(fd, &st); se != 0) {
    fs.close(fd);
    return error_from_errno(se);
  }
  bool device = st.type == HostStat::kDevice;
  // The identity comes from the descriptor just opened, not from the earlier lookup, so the check
  // concerns the file actually held.
  if (!device && sharing_conflict(st.dev, st.ino, mode)) {
    fs.close(fd);
    return kSharingViolation;
  }
  // Truncating is a separate step because O_TRUNC in the open would empty the file before a
  // sharing conflict could refuse it.
  if (how == kHowCreate && r.exists && !device) {
    if (int te = fs.ftruncate(fd, 0); te != 0) {
      fs.close(fd);
      return error_from_errno(te);
    }
  }
  fd_ = fd;
  mode_ = mode;
  pos_ = 0;
  device_ = device;
  dev_ = st.dev;
  ino_ = st.ino;
  host_ = r.host;
  dos_name_ = r.dos_name();
  if (!device) {
    open_files()[{dev_, ino_}].push_back({this, mode});
    if (writes(mode)) mark_archive(host_);
  }
  return kOk;
}

Error File::read(void* buf, uint32_t n, uint32_t* got) {
  *got = 0;
  if (!is_open()) return kInvalidHandle;
  if (!reads(mode_)) return kAccessDenied;
  size_t done = 0;
  // The count is taken over even when an error comes with it, so the position moves past the bytes
  // delivered.
  int e = host_fs().pread(fd_, buf, n, pos_, &done);
  *got = static_cast<uint32_t>(done);
  pos_ += *got;
  return e == EIO ? kReadFault : error_from_errno(e);  // EIO alone would be the write fault
}

Error File::write(const void* buf, uint32_t n, uint32_t* put) {
  *put = 0;
  if (!is_open()) return kInvalidHandle;
  if (!writes(mode_)) return kAccessDenied;
  size_t done = 0;
  int e = host_fs().pwrite(fd_, buf, n, pos_, &done);
  *put = static_cast<uint32_t>(done);
  pos_ += *put;
  // Growing the known size lets store() accept these bytes later: 32 bytes written at 100 raise it
  // from 100 to 132.
  if (pos_ > known_size_) known_size_ = pos_;
  // A short write without a host error is reported as a full disk.
  if (e == 0 && *put < n) e = ENOSPC;
  return error_from_errno(e);
}

Error File::seek64(uint64_t position) {
  if (!is_open()) return kInvalidHandle;
  pos_ = position;
  return kOk;
}

Error File::size64(uint64_t* bytes) const {
  *bytes = 0;
  if (!is_open()) return kInvalidHandle;
  HostStat st;
  if (int e = host_fs().fstat(fd_, &st); e != 0) return error_from_errno(e);
  *bytes = st.size;
  return kOk;
}

Error File::size(uint32_t* bytes) const {
  uint64_t s = 0;
  Error e = size64(&s);
  *bytes = s > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(s);
  return e;
}

Error File::truncate64(uint64_t bytes) {
  if (!is_open()) return kInvalidHandle;
  if (!writes(mode_)) return kAccessDenied;
  if (device_) return kOk;
  // Bytes beyond the new end are no longer the mapping's to change, even should the cut fail.
  if (bytes < known_size_) known_size_ = bytes;
  return error_from_errno(host_fs().ftruncate(fd_, bytes));
}

Error File::time(FileTime* t) const {
  *t = FileTime{};
  if (!is_open()) return kInvalidHandle;
  HostStat st;
  if (int e = host_fs().fstat(fd_, &st); e != 0) return error_from_errno(e);
  *t = file_time(st.mtime);
  return kOk;
}

Error File::flush() {
  if (!is_open()) return kInvalidHandle;
  return error_from_errno(host_fs().fsync(fd_));
}

// The old mapping goes first, so a failure leaves none and store() returns false from then on.
bool File::remap(uint64_t length) {
  unmap();
  uint8_t* base = nullptr;
  if (host_fs().map_shared(fd_, length, &base) != 0) return false;
  map_ = base;
  map_length_ = length;
  return true;
}

void File::unmap() {
  if (map_) host_fs().unmap(map_, map_length_);
  map_ = nullptr;
  map_length_ = 0;
}

bool File::map_writes() {
  // The guard must be in place before any mapping exists, since a store can fault from the first
  // byte.
  if (!is_open() || device_ || (mode_ & 7) != kReadWrite || !install_store_guard()) return false;
  if (map_) return true;
  HostStat st;
  if (host_fs().fstat(fd_, &st) != 0 || st.type != HostStat::kFile) return false;
  known_size_ = st.size;
  // Room to grow into: the file's later pages become reachable as writes add them.
  return remap(std::max<uint64_t>(uint64_t{1} << 20, known_size_ * 2));
}

bool File::store(uint64_t position, const void* buf, size_t n) {
  // Subtracting instead of adding keeps huge values from wrapping. With a known size of 100, 4
  // bytes at 96 pass and 5 do not.
  if (!map_ || n == 0 || position > known_size_ || n > known_size_ - position) return false;
  // Writes may have grown the file past the mapping. A known size of 1,500,000 over a 1 MiB
  // mapping leads to 3,000,000 bytes mapped.
  if (position + n > map_length_ && !remap(std::max(known_size_, map_length_) * 2)) return false;
  StoreGuard& g = store_guard();
  g.faulted = 0;
  g.lo.store(map_ + position, std::memory_order_relaxed);
  g.hi.store(map_ + position + n, std::memory_order_relaxed);
  // The fences keep the compiler from moving the copy out of the span in which lo and hi are set.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(map_ + position, buf, n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g.lo.store(nullptr, std::memory_order_relaxed);
  g.hi.store(nullptr, std::memory_order_relaxed);
  // Some bytes may have landed in the private page and not in the file, so the caller must write
  // the whole range again.
  if (g.faulted) {
    unmap();
    return false;
  }
  return true;
}

Error File::close() {
  if (!is_open()) return kInvalidHandle;
  unmap();
  int e = host_fs().close(fd_);
  // Runs even when the host reports an error from closing, so the handle ends up closed either
  // way.
  release();
  return error_from_errno(e);
}

Error rename_file(std::string_view from, std::string_view to) {
  Resolved a = resolve(from);
  if (a.error != kOk) return a.error;
  if (!a.exists) return kFileNotFound;
  if (a.device) return kAccessDenied;
  Resolved b = resolve(to);
  if (b.error != kOk) return b.error;
  if (a.drive != b.drive) return kNotSameDevice;
  std::string target = b.host;
  if (b.exists) {
    // An existing target is accepted only when it is the source itself, by device and inode.
    if (b.device || b.st.dev != a.st.dev || b.st.ino != a.st.ino) return kAccessDenied;
    // The same file under another spelling: a change of letter case, made as written.
    size_t end = to.size();
    while (end > 0 && !is_separator(to[end - 1]) && to[end - 1] != ':') --end;
    // For C:\DATEN\Kunden.dbf this takes Kunden.dbf; the host directory stays and only the last
    // name is respelled.
    std::string_view last = strip_name(to.substr(end));
    target = b.host.substr(0, b.host.rfind('/') + 1) + dos_to_host(last);
    if (target == a.host) return kOk;
  }
  return error_from_errno(host_fs().rename(a.host, target));
}

Error replace_file(std::string_view from, std::string_view to) {
  Resolved a = resolve(from);
  if (a.error != kOk) return a.error;
  if (!a.exists) return kFileNotFound;
  if (a.device || a.st.type != HostStat::kFile) return kAccessDenied;
  Resolved b = resolve(to);
  if (b.error != kOk) return b.error;
  if (a.drive != b.drive) return kNotSameDevice;
  // Unlike rename_file(), an existing plain, writable target is allowed: the host's rename
  // replaces it in one step.
  if (b.exists && (b.device || b.st.type != HostStat::kFile || host_read_only(b.st))) return kAccessDenied;
  return error_from_errno(host_fs().rename(a.host, b.host));
}

Error delete_file(std::string_view name) {
  Resolved r = resolve(name);
  if (r.error != kOk) return r.error;
  if (!r.exists) return kFileNotFound;
  // The read-only test is needed here because a POSIX unlink depends on the directory's
  // permissions, not the file's.
  if (r.device || r.st.type != HostStat::kFile || host_read_only(r.st)) return kAccessDenied;
  return error_from_errno(host_fs().unlink(r.host));
}

}  // namespace zintar::platform::dos
