// A cached file: one file of the engine with a read cache. A read that misses fetches a whole
// cache window from the file, so that sequential reads reach the disk once per window; writes
// go straight to the file and update the cached copy. Failures set the dB error with the DOS
// error code and the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text.h"
#include "data/tables/table_file.h"

namespace zintar::data::tables {

class CachedFile {
 public:
  CachedFile() = default;
  CachedFile(CachedFile&&) = default;
  CachedFile& operator=(CachedFile&&) = default;
  ~CachedFile() { close(); }

  // Binds the file to a name without opening it.
  void bind(const Text& name) { name_ = name; }
  // Opens the existing file named by bind() in the given access mode.
  bool open(uint8_t access, size_t cache_size);
  // Creates (or empties) the file named by bind(), for reading and writing.
  bool create(size_t cache_size);
  void close();
  bool is_open() const { return file_ != nullptr; }
  const Text& name() const { return name_; }

  // Reads n bytes at pos; returns the count that arrived (fewer at the end of the file).
  size_t read(uint64_t pos, void* dst, size_t n);
  // Writes n bytes at pos; false (and the dB error) when not all of them were written.
  bool write(uint64_t pos, const void* src, size_t n);
  // The file's size in bytes; 0 and the dB error on failure.
  uint64_t size();
  bool truncate(uint64_t n);
  bool flush();
  // Forgets the cached bytes (after the file changed behind the cache's back).
  void drop_cache() { valid_ = 0; }
  // With `quiet`, failed transfers only show in the results: their owner reports them.
  void set_quiet(bool quiet) { quiet_ = quiet; }

 private:
  void fail(int dos);

  Text name_;
  std::unique_ptr<TableFile> file_;
  std::vector<uint8_t> cache_;
  uint64_t start_ = 0;  // file position of the first cached byte
  size_t valid_ = 0;    // cached bytes
  bool quiet_ = false;
};

}  // namespace zintar::data::tables
