// A cached file: one file of the engine with a read cache of whole blocks. A read that misses
// fetches the block around it from the file, so that sequential reads reach the disk once per
// block; a file may keep several blocks (the data file of a table in work keeps many, so that
// scans and lookups over a table that fits are served from memory). Writes go straight to the
// file and update the cached copy. Failures set the dB error with the DOS error code and the
// file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "data/tables/table_file.h"

namespace zintar::data::tables {

class CachedFile {
 public:
  CachedFile() = default;
  CachedFile(CachedFile&& other) noexcept { *this = std::move(other); }
  CachedFile& operator=(CachedFile&& other) noexcept;
  ~CachedFile() { close(); }

  // Binds the file to a name without opening it.
  void bind(const Text& name) { name_ = name; }
  // Opens the existing file named by bind() in the given access mode, with a cache of
  // `blocks` blocks of `block_size` bytes.
  bool open(uint8_t access, size_t block_size, size_t blocks = 1);
  // Creates (or empties) the file named by bind(), for reading and writing.
  bool create(size_t block_size, size_t blocks = 1);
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
  void drop_cache();
  // With `quiet`, failed transfers only show in the results: their owner reports them.
  void set_quiet(bool quiet) { quiet_ = quiet; }
  // Set before open: a file opened for reading and writing changes the bytes it holds already
  // below `limit` through the file service's mapping, without a host call per write; a write
  // that grows the file, or reaches beyond `limit`, is a write as ever.
  void set_mapped(uint64_t limit) { map_limit_ = limit; }

 private:
  struct Block {
    uint64_t number = kNoBlock;  // block number in the file (position / block size)
    size_t valid = 0;            // bytes of it that the file held when it was read
    std::unique_ptr<uint8_t[]> bytes;
  };
  static constexpr uint64_t kNoBlock = ~uint64_t{0};
  // Blocks beyond this number are read past the cache (a file of many gigabytes).
  static constexpr uint64_t kMaxBlockNumber = uint64_t{1} << 20;

  void fail(int dos);
  void setup_cache(size_t block_size, size_t blocks);
  Block* find(uint64_t number);
  Block* fill(uint64_t number, int& error);
  void forget(Block& b);
  // Brings the cached blocks in line with a write or a cut of the file, made through this
  // handle or through another of the same file.
  void note_write(uint64_t pos, const uint8_t* src, size_t n);
  void note_truncate(uint64_t n);
  // Every open cached file, so that a write reaches the caches of other handles of its file.
  static std::vector<CachedFile*>& open_files();
  void enlist();
  void unlist();
  template <typename F>
  void for_each_copy(F f);

  Text name_;
  std::unique_ptr<TableFile> file_;
  size_t block_size_ = 0;
  size_t max_blocks_ = 1;
  std::vector<Block> blocks_;
  std::vector<int32_t> slot_of_;  // by block number: index into blocks_, -1 when not cached
  size_t hand_ = 0;               // the next block to give up when all are in use
  int32_t last_ = -1;             // the block used last, tried first
  bool quiet_ = false;
  std::string identity_;  // the host file, shared by every handle of it
  size_t identity_hash_ = 0;
  uint64_t map_limit_ = 0;
  bool mapped_ = false;
};

}  // namespace zintar::data::tables
