// The memo file (.DBT): blocks of 512 bytes. Block 0 holds the number of the next free block
// in its first four bytes; a memo's text starts at the first byte of its block and runs over
// consecutive blocks up to and including the first 0x1A byte.
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/cached_file.h"

namespace zintar::data::tables {

constexpr int kMemoBlock = 512;

// A new memo file: block 0 with next free block 1, then one 0x1A byte.
bool write_new_memo_file(CachedFile& f);

// The number of whole or partial blocks in the memo file.
uint32_t memo_blocks(CachedFile& f);

// The text of the memo starting at block b, without its end mark. False when b lies outside
// the file.
bool read_memo(CachedFile& f, uint32_t b, std::string& out);

// The memo block number a memo field holds: blank is 0; -1 when the text is not a number.
int64_t memo_block_number(const uint8_t* field, int length);

}  // namespace zintar::data::tables
