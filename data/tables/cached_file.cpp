/*
 * Serves reads of an open file from whole blocks kept in memory; writes go to the file first and
 * are then copied into blocks already held. A read looks a block up with find and loads it with
 * fill on a miss. slot_of_ leads from block number to slot in blocks_, and last_ remembers the
 * latest slot. Handles with an identity sit in one shared list, through which writes and
 * truncations reach the caches of other handles on the same file.
 */
#include "data/tables/cached_file.h"

#include <algorithm>
#include <cstring>

#include "data/tables/db_error.h"

namespace zintar::data::tables {

void CachedFile::fail(int dos) {
  if (!quiet_) db_set(dos, name_);
}

// Allocated once and not freed, so handles destroyed while the program exits can still unlist
// themselves.
std::vector<CachedFile*>& CachedFile::open_files() {
  static auto* files = new std::vector<CachedFile*>;
  return *files;
}

void CachedFile::enlist() {
  identity_ = file_->identity();
  identity_hash_ = std::hash<std::string>{}(identity_);
  if (!identity_.empty()) open_files().push_back(this);
}

void CachedFile::unlist() {
  auto& v = open_files();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  identity_.clear();
}

// The callback must not open, close or move a cached file, as that changes the list being walked.
// A handle without an identity reaches only itself.
template <typename F>
void CachedFile::for_each_copy(F f) {
  f(*this);
  if (identity_.empty()) return;
  for (CachedFile* c : open_files())
    if (c != this && c->identity_hash_ == identity_hash_ && c->identity_ == identity_) f(*c);
}

// The list holds addresses, so the source is taken off it before its members move, and this object
// enlists under its own address at the end. unlist clears the identity, hence listed is saved
// first.
CachedFile& CachedFile::operator=(CachedFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  bool listed = !other.identity_.empty();
  if (listed) other.unlist();
  name_ = std::move(other.name_);
  file_ = std::move(other.file_);
  block_size_ = other.block_size_;
  max_blocks_ = other.max_blocks_;
  blocks_ = std::move(other.blocks_);
  slot_of_ = std::move(other.slot_of_);
  hand_ = other.hand_;
  last_ = other.last_;
  quiet_ = other.quiet_;
  map_limit_ = other.map_limit_;
  mapped_ = other.mapped_;
  other.last_ = -1;
  other.mapped_ = false;
  if (listed && file_) enlist();
  return *this;
}

// Zero sizes become 1 because block_size_ is a divisor and max_blocks_ a modulus. Buffers are
// allocated later, one by one, in fill.
void CachedFile::setup_cache(size_t block_size, size_t blocks) {
  block_size_ = block_size > 0 ? block_size : 1;
  max_blocks_ = blocks > 0 ? blocks : 1;
  blocks_.clear();
  slot_of_.clear();
  hand_ = 0;
  last_ = -1;
}

void CachedFile::drop_cache() {
  for (Block& b : blocks_) forget(b);
  last_ = -1;
}

void CachedFile::forget(Block& b) {
  if (b.number != kNoBlock && b.number < slot_of_.size()) slot_of_[b.number] = -1;
  b.number = kNoBlock;
  b.valid = 0;
}

CachedFile::Block* CachedFile::find(uint64_t number) {
  if (last_ >= 0 && blocks_[static_cast<size_t>(last_)].number == number) return &blocks_[static_cast<size_t>(last_)];
  if (number >= slot_of_.size()) return nullptr;
  int32_t s = slot_of_[number];
  if (s < 0) return nullptr;
  last_ = s;
  return &blocks_[static_cast<size_t>(s)];
}

// Reads block `number` from the file into the cache (again, when it is there already).
CachedFile::Block* CachedFile::fill(uint64_t number, int& error) {
  Block* b = find(number);
  if (!b) {
    size_t s;
    if (blocks_.size() < max_blocks_) {
      s = blocks_.size();
      blocks_.emplace_back();
      blocks_.back().bytes = std::make_unique<uint8_t[]>(block_size_);
    } else {
      // All slots are taken, so they are given up in turn, however recently used: with 3 blocks
      // hand_ runs 0, 1, 2, 0.
      s = hand_;
      hand_ = (hand_ + 1) % max_blocks_;
      forget(blocks_[s]);
    }
    b = &blocks_[s];
    if (slot_of_.size() <= number) slot_of_.resize(static_cast<size_t>(number) + 1, -1);
    slot_of_[number] = static_cast<int32_t>(s);
    b->number = number;
    last_ = static_cast<int32_t>(s);
  }
  size_t got = 0;
  error = file_->read_at(number * block_size_, b->bytes.get(), block_size_, got);
  b->valid = got;
  // A failed read may have overwritten part of the buffer, so the block is not kept.
  if (error != kDosOk) {
    forget(*b);
    last_ = -1;
    return nullptr;
  }
  return b;
}

bool CachedFile::open(uint8_t access, size_t block_size, size_t blocks) {
  close();
  access &= 3;
  if (access == 3) {
    fail(kDosAccessDenied);
    return false;
  }
  int r = file_service().open(name_, static_cast<Access>(access), file_);
  if (r != kDosOk) {
    file_.reset();
    fail(r);
    return false;
  }
  setup_cache(block_size, blocks);
  mapped_ = map_limit_ > 0 && access == kReadWrite && file_->map_writes();
  enlist();
  return true;
}

bool CachedFile::create(size_t block_size, size_t blocks) {
  close();
  int r = file_service().create(name_, file_);
  if (r != kDosOk) {
    file_.reset();
    fail(r);
    return false;
  }
  setup_cache(block_size, blocks);
  mapped_ = false;
  enlist();
  return true;
}

void CachedFile::close() {
  mapped_ = false;
  if (!file_) return;
  unlist();
  int r = file_->close();
  file_.reset();
  blocks_.clear();
  slot_of_.clear();
  last_ = -1;
  // Calls db_set directly, so a failed close is recorded for a quiet handle too.
  if (r != kDosOk) db_set(r, name_);
}

size_t CachedFile::read(uint64_t pos, void* dst, size_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return 0;
  }
  if (last_ >= 0) {
    // The block used last holds the whole range: the common case of a scan.
    const Block& b = blocks_[static_cast<size_t>(last_)];
    uint64_t start = b.number * block_size_;
    if (b.number != kNoBlock && pos >= start && pos + n <= start + b.valid) {
      std::memcpy(dst, b.bytes.get() + (pos - start), n);
      return n;
    }
  }
  // Requests longer than a block, or ending beyond the block limit, bypass the cache; this also
  // bounds slot_of_ at kMaxBlockNumber entries.
  if (n > block_size_ || (pos + n) / block_size_ >= kMaxBlockNumber) {
    size_t got = 0;
    int r = file_->read_at(pos, dst, n, got);
    if (r != kDosOk) {
      fail(r);
      return 0;
    }
    return got < n ? got : n;
  }
  auto* out = static_cast<uint8_t*>(dst);
  size_t done = 0;
  // With 512-byte blocks, 100 bytes at 1000 take 24 from offset 488 of block 1, then 76 from the
  // start of block 2.
  while (done < n) {
    uint64_t p = pos + done;
    uint64_t number = p / block_size_;
    size_t off = static_cast<size_t>(p - number * block_size_);
    size_t want = std::min(n - done, block_size_ - off);
    Block* b = find(number);
    // A block that ended short may have grown since it was read.
    if (!b || b->valid < off + want) {
      int r = kDosOk;
      b = fill(number, r);
      if (!b) {
        fail(r);
        return 0;
      }
    }
    // The file may end before off; the test keeps the unsigned subtraction from wrapping.
    size_t have = b->valid > off ? std::min(want, b->valid - off) : 0;
    std::memcpy(out + done, b->bytes.get() + off, have);
    done += have;
    if (have < want) break;
  }
  return done;
}

bool CachedFile::write(uint64_t pos, const void* src, size_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  size_t put = 0;
  int r = kDosOk;
  // store is tried only for ranges wholly below map_limit_; when it declines, the ordinary write
  // follows.
  if (!mapped_ || pos + n > map_limit_ || !file_->store(pos, src, n)) {
    r = file_->write_at(pos, src, n, put);
    if (r == kDosOk && put < n) r = kDosWriteError;
  }
  if (r != kDosOk) {
    // Part of the data may have reached the file, so the cached copies can no longer be relied on.
    for_each_copy([](CachedFile& c) { c.drop_cache(); });
    fail(r);
    return false;
  }
  // Keep the cached copies of the written range consistent, this handle's and those of
  // other handles of the same file.
  if (n > 0) for_each_copy([&](CachedFile& c) { c.note_write(pos, static_cast<const uint8_t*>(src), n); });
  return true;
}

// Works with this handle's own block size, which may differ from the writer's. n must be above 0,
// or pos + n - 1 would name the wrong last block.
void CachedFile::note_write(uint64_t pos, const uint8_t* in, size_t n) {
  for (uint64_t number = pos / block_size_, end = (pos + n - 1) / block_size_; number <= end; ++number) {
    Block* b = find(number);
    if (!b) continue;
    uint64_t start = number * block_size_;
    uint64_t a = std::max(pos, start);
    uint64_t z = std::min(pos + n, start + block_size_);
    // With 100 valid bytes, a write at offset 200 of the block leaves 100 to 199 unknown; one at
    // offset 100 simply extends valid.
    if (a > start + b->valid) {
      // The write leaves a gap after the cached bytes: read the block again when it is needed.
      forget(*b);
      last_ = -1;
      continue;
    }
    std::memcpy(b->bytes.get() + (a - start), in + (a - pos), static_cast<size_t>(z - a));
    b->valid = std::max(b->valid, static_cast<size_t>(z - start));
  }
}

// After a cut to 1000 bytes with 512-byte blocks, block 1 keeps 488 valid bytes and block 2,
// starting at 1024, is forgotten.
void CachedFile::note_truncate(uint64_t n) {
  for (Block& b : blocks_) {
    if (b.number == kNoBlock) continue;
    uint64_t start = b.number * block_size_;
    if (start >= n) forget(b);
    else if (start + b.valid > n) b.valid = static_cast<size_t>(n - start);
  }
  last_ = -1;
}

uint64_t CachedFile::size() {
  if (!file_) {
    fail(kDosNotOpen);
    return 0;
  }
  uint64_t s = 0;
  int r = file_->size(s);
  if (r != kDosOk) fail(r);
  return s;
}

bool CachedFile::truncate(uint64_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  // Done before the file is cut: should that fail, the shortened blocks only cause a fresh read,
  // as read refetches a block with too few valid bytes.
  for_each_copy([&](CachedFile& c) { c.note_truncate(n); });
  int r = file_->truncate(n);
  if (r != kDosOk) fail(r);
  return r == kDosOk;
}

bool CachedFile::flush() {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  int r = file_->flush();
  if (r != kDosOk) fail(r);
  return r == kDosOk;
}

}  // namespace zintar::data::tables
