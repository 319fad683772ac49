// Files by DOS name: the file API of the DOS file service. The interpreter's channels and
// the table engine reach the disk only through it.
//
//   File f;
//   Error e = f.open("C:\\DATEN\\KUNDEN.DBF", kReadWrite | kDenyWrite);
//   e = f.seek(32); e = f.read(buf, 32, &got); e = f.write(buf, 32, &put); f.close();
//
// Names are Windows-1252 DOS names, resolved as resolve.h describes. Every operation returns
// a DOS error code (dos_error.h); none throws. A File is a DOS handle: it has one position,
// which reads and writes advance; it closes itself when destroyed.
//
// Sharing works between the opens of this process: an open fails with 32 when another open
// of the same file denies the access asked for, or when it would deny an access another
// open already has. Read-only files (attribute 1) refuse every open for writing with 5,
// whatever the host would allow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/attributes.h"
#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

// An open mode is an access in bits 0-2 plus a sharing mode in bits 4-6, as DOS takes it.
constexpr uint8_t kReadOnly = 0;
constexpr uint8_t kWriteOnly = 1;
constexpr uint8_t kReadWrite = 2;
constexpr uint8_t kShareCompatible = 0x00;  // as kDenyNone between the opens of this process
constexpr uint8_t kDenyAll = 0x10;
constexpr uint8_t kDenyWrite = 0x20;
constexpr uint8_t kDenyRead = 0x30;
constexpr uint8_t kDenyNone = 0x40;

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  // Opens an existing file: 2 when it does not exist, 3 when its directory does not,
  // 5 for a directory or a read-only file opened for writing, 12 for access bits above 2,
  // 15 for an unmapped drive, 32 for a sharing conflict. An open File is closed first.
  Error open(std::string_view name, uint8_t mode);
  // Creates the file, or truncates an existing one (after the sharing and read-only
  // checks, so a refused create leaves the old contents); opened for reading and writing.
  Error create(std::string_view name, uint8_t sharing = kShareCompatible);
  // Creates a file that must not exist yet: 80 when it does.
  Error create_new(std::string_view name, uint8_t sharing = kShareCompatible);

  bool is_open() const { return fd_ >= 0; }

  // Reads up to n bytes at the position; *got < n at the end of the file (no error).
  Error read(void* buf, uint32_t n, uint32_t* got);
  // Writes n bytes at the position. *put < n only together with an error: 39 when the disk
  // is full, 5 when the file is open for reading only.
  Error write(const void* buf, uint32_t n, uint32_t* put);
  // Sets the position, in bytes from the start; beyond the end is allowed (a write there
  // fills the gap with zeros).
  Error seek(uint32_t position) { return seek64(position); }
  // The position and the size as DOS gives them, 32 bits wide: beyond 4 GiB they read as
  // 4 GiB - 1. Inside, positions are 64 bits, so that reading on past 4 GiB never wraps
  // back to the start.
  uint32_t position() const { return pos_ > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(pos_); }
  Error size(uint32_t* bytes) const;
  // Cuts or extends the file to `bytes`; the position stays.
  Error truncate(uint32_t bytes) { return truncate64(bytes); }
  // The same, 64 bits wide, for the table engine and the text handles.
  Error seek64(uint64_t position);
  uint64_t position64() const { return pos_; }
  Error size64(uint64_t* bytes) const;
  Error truncate64(uint64_t bytes);
  // The date and time of the file's last change.
  Error time(FileTime* t) const;
  // Puts what was written on the disk.
  Error flush();

  // Changing bytes the file holds already without a call into the host for every change:
  // map_writes() maps the file (plain files opened for reading and writing; false otherwise),
  // and store() then puts n bytes at `position` into that mapping. A store changes the file as
  // write() does and, like it, reaches the host's file cache at once, so the bytes outlive the
  // end of the process; it leaves the position alone. store() takes only bytes inside the file
  // as this handle knows it; false when it cannot (not mapped, outside the file, or the file
  // was cut behind this handle's back or the host refused the page: the mapping is then given
  // up), and the caller writes instead.
  bool map_writes();
  bool store(uint64_t position, const void* buf, size_t n);
  // 6 when the file is not open.
  Error close();

  const std::string& dos_name() const { return dos_name_; }  // C:\DATEN\KUNDEN.DBF
  const std::string& host_path() const { return host_; }
  uint8_t mode() const { return mode_; }

 private:
  Error open_as(std::string_view name, uint8_t mode, int how);
  void release();
  void unmap();
  bool remap(uint64_t length);

  int fd_ = -1;
  uint8_t mode_ = 0;
  uint64_t pos_ = 0;
  bool device_ = false;
  uint64_t dev_ = 0, ino_ = 0;
  std::string dos_name_, host_;
  uint8_t* map_ = nullptr;   // see map_writes()
  uint64_t map_length_ = 0;  // bytes mapped, at least the known size
  uint64_t known_size_ = 0;  // the file's size as this handle made it or saw it
};

// Renames a file or directory: 2 when `from` does not exist, 5 when `to` does (a change of
// letter case only is allowed), 17 for another drive. `to` may name another directory of
// the same drive (the file moves there).
Error rename_file(std::string_view from, std::string_view to);
// Renames a file onto `to`, replacing an existing `to` in one step, so that a rebuilt file
// takes the place of the old one with no moment in which neither exists: 5 when `to` is a
// directory or read-only, 17 for another drive.
Error replace_file(std::string_view from, std::string_view to);
// Deletes a file: 2 when it does not exist, 5 for a directory or a read-only file.
Error delete_file(std::string_view name);

}  // namespace zintar::platform::dos
