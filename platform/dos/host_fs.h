// The seam between the DOS file service and the host's file system. Everything the service
// does to the disk goes through one HostFs object, so tests can put in a fake that fails on
// purpose (a write that stops short, a rename that fails) and check that nothing is lost.
//
// Every call returns 0 or a positive errno value; paths are host paths (UTF-8 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace zintar::platform::dos {

struct HostStat {
  enum Type : uint8_t { kOther, kFile, kDirectory, kDevice };
  Type type = kOther;
  unsigned mode = 0;   // permission bits
  uint64_t size = 0;
  time_t mtime = 0;
  uint64_t dev = 0;
  uint64_t ino = 0;
};

class HostFs {
 public:
  virtual ~HostFs() = default;

  // `flags` are the host's open flags (O_RDONLY, O_CREAT, ...).
  virtual int open(const std::string& path, int flags, unsigned mode, int* fd);
  virtual int close(int fd);
  // Transfer at an offset; *done may be less than n only at the end of the file (read) or
  // when the call also returns an error (write).
  virtual int pread(int fd, void* buf, size_t n, uint64_t offset, size_t* done);
  virtual int pwrite(int fd, const void* buf, size_t n, uint64_t offset, size_t* done);
  virtual int ftruncate(int fd, uint64_t size);
  // Maps `length` bytes of the file from its start, readable and writable and shared with
  // the file; unmap releases such a mapping.
  virtual int map_shared(int fd, uint64_t length, uint8_t** base);
  virtual void unmap(uint8_t* base, uint64_t length);
  virtual int fsync(int fd);
  virtual int fstat(int fd, HostStat* st);
  virtual int stat(const std::string& path, HostStat* st);  // follows symbolic links
  virtual int rename(const std::string& from, const std::string& to);
  virtual int unlink(const std::string& path);
  virtual int mkdir(const std::string& path, unsigned mode);
  virtual int rmdir(const std::string& path);
  virtual int chmod(const std::string& path, unsigned mode);
  virtual int utime(const std::string& path, time_t mtime);
  // The names in a directory, without "." and "..".
  virtual int list(const std::string& dir, std::vector<std::string>* names);
  virtual int space(const std::string& path, uint64_t* total, uint64_t* available);
  // The DOS attributes the host cannot express in permissions (hidden, system, archive),
  // kept with the file: ENODATA when none are stored.
  virtual int get_dos_attributes(const std::string& path, uint8_t* attributes);
  virtual int set_dos_attributes(const std::string& path, uint8_t attributes);
  // The path with every symbolic link followed (the file must exist).
  virtual int canonical(const std::string& path, std::string* out);
  // The process's file-creation mask.
  virtual unsigned umask_bits();
};

// The file system the service uses: the host's, unless a test put in its own.
HostFs& host_fs();
// Puts in a file system (nullptr: the host's again). The caller keeps ownership.
void set_host_fs(HostFs* fs);

}  // namespace zintar::platform::dos
