// The table engine's window on the disk: every data, memo, index, definition and work file
// is reached through this interface, never through the host directly. The one service is the
// DOS layer's (dos_table_file.cpp); tests wrap it with one that passes every call on and
// fails on purpose at a chosen point (a write that stops short, a rename that is refused, a
// stop between two writes).
//
// Every call returns a DOS error code as the DOS layer gives it (0 success, 2 file not found,
// 3 path not found, 5 access denied, 32 sharing violation, ...), except that a write the disk
// took only in part is 101 (disk write error) and a handle that is not open 103; 100 is a
// read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/text.h"
#include "platform/dos/dos_error.h"

namespace zintar::data::tables {

// The codes the engine names; the DOS ones are the DOS layer's own numbers.
enum DosError : int {
  kDosOk = platform::dos::kOk,
  kDosFileNotFound = platform::dos::kFileNotFound,
  kDosPathNotFound = platform::dos::kPathNotFound,
  kDosTooManyOpen = platform::dos::kTooManyOpenFiles,
  kDosAccessDenied = platform::dos::kAccessDenied,
  kDosReadPastEnd = 100,
  kDosWriteError = 101,
  kDosNotOpen = 103,
};

// Access modes for opening existing files (the low bits of the file mode).
enum Access : uint8_t { kReadOnly = 0, kWriteOnly = 1, kReadWrite = 2 };

// One open file. Positions are byte offsets from the start of the file.
class TableFile {
 public:
  virtual ~TableFile() = default;
  // Reads up to n bytes at pos; `got` is what arrived (fewer at the end of the file).
  virtual int read_at(uint64_t pos, void* dst, size_t n, size_t& got) = 0;
  // Writes n bytes at pos; `put` is what was written. A short write returns 101.
  virtual int write_at(uint64_t pos, const void* src, size_t n, size_t& put) = 0;
  virtual int size(uint64_t& out) = 0;
  virtual int truncate(uint64_t n) = 0;
  // Makes everything written so far durable.
  virtual int flush() = 0;
  virtual int close() = 0;
  // Changing bytes the file holds already without a call into the host for each change:
  // after map_writes() returned true, store() puts n bytes at pos as write_at() would, as
  // durable as a write the moment it returns (both reach the host's file cache at once, so
  // they outlive the end of the process). store() takes only bytes inside the file; false
  // when it cannot, and the caller writes instead. Files that cannot be mapped say false.
  virtual bool map_writes() { return false; }
  // The host file behind the handle, the same for every handle of one file (empty when
  // unknown), so that caches of one file opened twice keep each other up to date.
  virtual std::string identity() const { return {}; }
  virtual bool store(uint64_t pos, const void* src, size_t n) {
    (void)pos;
    (void)src;
    (void)n;
    return false;
  }
};

class FileService {
 public:
  virtual ~FileService() = default;
  // Opens an existing file.
  virtual int open(const Text& name, Access mode, std::unique_ptr<TableFile>& out) = 0;
  // Creates a file for reading and writing, emptying it when it exists.
  virtual int create(const Text& name, std::unique_ptr<TableFile>& out) = 0;
  // Renames `from` to `to`, replacing `to` in one step when it exists.
  virtual int rename(const Text& from, const Text& to) = 0;
  virtual int remove(const Text& name) = 0;
  virtual bool exists(const Text& name) = 0;
};

// The service in use: the DOS layer's unless a test installed a wrapper of it.
FileService& file_service();
// Installs a wrapping service (nullptr: back to the DOS layer's). The caller keeps ownership.
void set_file_service(FileService* s);
// The DOS layer's service itself, which test services wrap and pass every call on to.
FileService& dos_file_service();

// The access mode for existing table, memo and index files: the program's file mode.
uint8_t file_mode();
void set_file_mode_source(uint8_t (*source)());

}  // namespace zintar::data::tables
