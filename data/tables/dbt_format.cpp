/*
 * Creates memo files and reads memos from them by block number, through the cached file.
 */
#include "data/tables/dbt_format.h"

#include <cstring>

#include "data/tables/dbf_format.h"

namespace zintar::data::tables {

// The result is 513 bytes, so memo_blocks counts 2 and block 1 already reads as an empty memo.
bool write_new_memo_file(CachedFile& f) {
  uint8_t bytes[kMemoBlock + 1] = {};
  put32(bytes, 1);
  bytes[kMemoBlock] = kEndOfFile;
  return f.write(0, bytes, sizeof bytes);
}

uint32_t memo_blocks(CachedFile& f) { return static_cast<uint32_t>((f.size() + kMemoBlock - 1) / kMemoBlock); }

bool read_memo(CachedFile& f, uint32_t b, std::string& out) {
  out.clear();
  uint32_t blocks = memo_blocks(f);
  if (b == 0 || b >= blocks) return false;
  for (uint32_t k = b; k < blocks; ++k) {
    uint8_t blk[kMemoBlock] = {};
    size_t got = f.read(static_cast<uint64_t>(k) * kMemoBlock, blk, kMemoBlock);
    const void* end = std::memchr(blk, kEndOfFile, got);
    if (end) {
      out.append(reinterpret_cast<const char*>(blk), static_cast<const uint8_t*>(end) - blk);
      return true;
    }
    out.append(reinterpret_cast<const char*>(blk), got);
  }
  // No end mark came before the end of the file: the text up to there counts as the memo.
  return true;
}

int64_t memo_block_number(const uint8_t* field, int length) {
  int a = 0, b = length;
  while (a < b && field[a] == ' ') ++a;
  while (b > a && field[b - 1] == ' ') --b;
  if (a == b) return 0;
  int64_t v = 0;
  for (int i = a; i < b; ++i) {
    // A blank between digits also gives -1. Testing v before multiplying keeps it far from
    // overflow.
    if (field[i] < '0' || field[i] > '9' || v > 0xFFFFFFFFll) return -1;
    v = v * 10 + (field[i] - '0');
  }
  return v;
}

}  // namespace zintar::data::tables
