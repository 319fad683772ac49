// The host's file service: DOS-style names (backslashes, any letter case) mapped onto the
// host's files, and host errors turned into DOS error codes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data/tables/table_file.h"
#include "platform/dos/resolve.h"

namespace zintar::data::tables {
namespace {

// Gives the rest of the program DOS-like file access on top of host system calls. A name is
// resolved to a host path, the call is made on that path, and a failing errno passes through one
// table on its way back; an errno without a case there becomes kDosWriteError, whatever the
// operation was. An opened file lives in an object that owns its descriptor and is handed out
// through the caller's unique_ptr. The service and the source of the file mode can each be
// replaced at run time, and a null argument brings back the built-in one.
int dos_error(int e) {
  switch (e) {
    case 0: return kDosOk;
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return kDosAccessDenied;
    default: return kDosWriteError;
  }
}

// The host path of a DOS name, through the DOS file service's name resolution (drives,
// current directories, names found whatever their case). `error` is its DOS error.
std::string host_path(const Text& name, int* error = nullptr) {
  // A name that cannot be resolved yields an empty path, which callers test for before they make a
  // system call.
  platform::dos::Resolved r = platform::dos::resolve(name.view());
  if (error) *error = r.error;
  if (r.error != platform::dos::kOk) return std::string();
  return r.host;
}

class HostFile final : public TableFile {
 public:
  // Takes over the descriptor; a negative value marks the file as closed.
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override { close(); }

  // Reads at an explicit offset, so no file position is used or moved. At the end of the file the
  // result is kDosOk with `got` below `n`, so callers must look at both.
  int read_at(uint64_t pos, void* dst, size_t n, size_t& got) override {
    got = 0;
    if (fd_ < 0) return kDosNotOpen;
    auto* p = static_cast<uint8_t*>(dst);
    while (got < n) {
      ssize_t r = ::pread(fd_, p + got, n - got, static_cast<off_t>(pos + got));
      if (r < 0) {
        if (errno == EINTR) continue;
        return dos_error(errno);
      }
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return kDosOk;
  }

  // Loops because pwrite may accept only part of the data; `put` tells how much went out even when
  // an error is returned.
  int write_at(uint64_t pos, const void* src, size_t n, size_t& put) override {
    put = 0;
    if (fd_ < 0) return kDosNotOpen;
    const auto* p = static_cast<const uint8_t*>(src);
    while (put < n) {
      ssize_t r = ::pwrite(fd_, p + put, n - put, static_cast<off_t>(pos + put));
      if (r < 0) {
        if (errno == EINTR) continue;
        // With fd_ open, EBADF means that the descriptor was opened without write access.
        return errno == EBADF ? kDosAccessDenied : (errno == ENOSPC ? kDosWriteError : dos_error(errno));
      }
      // A write that accepts nothing would otherwise repeat forever.
      if (r == 0) return kDosWriteError;
      put += static_cast<size_t>(r);
    }
    return kDosOk;
  }

  int size(uint64_t& out) override {
    out = 0;
    if (fd_ < 0) return kDosNotOpen;
    struct stat st;
    if (::fstat(fd_, &st) != 0) return dos_error(errno);
    out = static_cast<uint64_t>(st.st_size);
    return kDosOk;
  }

  // A length beyond the current end extends the file with zero bytes.
  int truncate(uint64_t n) override {
    if (fd_ < 0) return kDosNotOpen;
    return ::ftruncate(fd_, static_cast<off_t>(n)) == 0 ? kDosOk : dos_error(errno);
  }

  int flush() override {
    if (fd_ < 0) return kDosNotOpen;
    return ::fdatasync(fd_) == 0 ? kDosOk : dos_error(errno);
  }

  int close() override {
    if (fd_ < 0) return kDosOk;
    int r = ::close(fd_);
    // Forgotten even if the close failed: the destructor closes again, and by then the number may
    // belong to another file.
    fd_ = -1;
    return r == 0 ? kDosOk : dos_error(errno);
  }

 private:
  int fd_;
};

class HostFileService final : public FileService {
 public:
  int open(const Text& name, Access mode, std::unique_ptr<TableFile>& out) override {
    // Any mode other than the two named opens for reading only.
    int flags = O_CLOEXEC | (mode == kReadWrite ? O_RDWR : mode == kWriteOnly ? O_WRONLY : O_RDONLY);
    int err = 0;
    std::string p = host_path(name, &err);
    if (p.empty()) return err ? err : kDosFileNotFound;
    int fd = ::open(p.c_str(), flags);
    if (fd < 0) return dos_error(errno);
    struct stat st;
    // The host lets a directory be opened for reading, so it has to be turned away here. `out` is
    // still untouched at this point.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return kDosAccessDenied;
    }
    out = std::make_unique<HostFile>(fd);
    return kDosOk;
  }

  int create(const Text& name, std::unique_ptr<TableFile>& out) override {
    int err = 0;
    std::string p = host_path(name, &err);
    if (p.empty()) return err ? err : kDosPathNotFound;
    // An existing file is emptied, and the new file is open for reading and writing whatever
    // file_mode() says.
    int fd = ::open(p.c_str(), O_CLOEXEC | O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return dos_error(errno);
    out = std::make_unique<HostFile>(fd);
    return kDosOk;
  }

  int rename(const Text& from, const Text& to) override {
    int ea = 0, eb = 0;
    std::string a = host_path(from, &ea), b = host_path(to, &eb);
    // When both names fail, the error of the source name wins.
    if (a.empty() || b.empty()) return ea ? ea : (eb ? eb : kDosPathNotFound);
    // Replaces `to` in one step: the host's rename, which DOS does not offer.
    return ::rename(a.c_str(), b.c_str()) == 0 ? kDosOk : dos_error(errno);
  }

  int remove(const Text& name) override {
    std::string p = host_path(name);
    if (p.empty()) return kDosFileNotFound;
    return ::unlink(p.c_str()) == 0 ? kDosOk : dos_error(errno);
  }

  bool exists(const Text& name) override {
    struct stat st;
    std::string p = host_path(name);
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
};

HostFileService g_host;
// Not owned; null selects g_host.
FileService* g_service = nullptr;

uint8_t default_file_mode() { return kReadWrite; }
uint8_t (*g_mode_source)() = default_file_mode;

}  // namespace

FileService& host_file_service() { return g_host; }
FileService& file_service() { return g_service ? *g_service : g_host; }
void set_file_service(FileService* s) { g_service = s; }

uint8_t file_mode() { return g_mode_source(); }
void set_file_mode_source(uint8_t (*source)()) { g_mode_source = source ? source : default_file_mode; }

}  // namespace zintar::data::tables
