/*
 * Keeps keys and record numbers in a tree of fixed-size pages and searches, steps through, inserts
 * into and deletes from it. Page 0 is the header with the root, the next free page and the key
 * shape; the other pages come through page_view(), which fetches and checks them, and are read in
 * place or copied into a Node to be changed. A search leaves its path from root to leaf in pos_,
 * and stepping, insertion and deletion work from that path. Failures raise faults_, which lets
 * loops tell a bad page from the end of the index. During a build, page writes are held back until
 * finish_build() or a full cache.
 */
#include "data/tables/ndx_index.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "core/numtext.h"
#include "data/tables/db_error.h"
#include "data/tables/dbf_format.h"

namespace zintar::data::tables {
namespace {

// Pages kept in memory per index: enough for the inner nodes of any index and for the
// leaves of a large one.
constexpr size_t kMaxCachedPages = 262144;
// Pages fetched by one read that misses the pages in memory: the index file's read window.
constexpr uint32_t kPagesPerRead = kIndexCacheSize / kPageSize;

// The file stores doubles lowest byte first. Assembling the bits by shifts gives the same value on
// a host of either byte order.
double decode_double(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

void encode_double(uint8_t* p, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof d);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

// The block is aligned to its own size, which lets the system back it with large pages. The
// madvise result is ignored because it is only a hint.
NdxIndex::PageChunk::PageChunk(bool large) {
  constexpr size_t kBytes = static_cast<size_t>(kChunkPages) * kPageSize;
  bytes = static_cast<uint8_t*>(std::aligned_alloc(kBytes, kBytes));
  if (!bytes) throw std::bad_alloc();
  // Large pages for the chunks of a large index: fewer address translations per walk.
  if (large) ::madvise(bytes, kBytes, MADV_HUGEPAGE);
}

NdxIndex::PageChunk::~PageChunk() { std::free(bytes); }

// Returns false so that a check can report and leave in one statement. The raised count is what
// loops compare with the value they saved at their start.
bool NdxIndex::damaged() {
  ++faults_;
  db_set(kDbDamagedIndex, file_.name());
  return false;
}

// Starting a walk changes the stamp number instead of clearing the whole array. When the number
// wraps to 0, old stamps could match again, so they are cleared and counting restarts at 1; 0
// stays the mark of a page never visited.
void NdxIndex::new_walk() {
  if (++walk_ == 0) {
    std::fill(walk_stamp_.begin(), walk_stamp_.end(), 0u);
    walk_ = 1;
  }
}

// In a sound tree a walk reaches each page once. A second arrival means a loop or a shared child,
// which would otherwise keep a walk running without end.
bool NdxIndex::enter(uint32_t page) {
  if (page == 0 || page >= next_free_) return damaged();
  if (walk_stamp_.size() < next_free_) walk_stamp_.resize(next_free_, 0u);
  if (walk_stamp_[page] == walk_) return damaged();
  walk_stamp_[page] = walk_;
  return true;
}

// Stamps the pages of the path already in pos_, so that a child link leading back to one of them
// is caught by enter(). Numbers out of range are passed over without an error.
void NdxIndex::enter_path() {
  for (int i = 0; i < pos_.depth; ++i) {
    uint32_t page = pos_.stack[static_cast<size_t>(i)].page;
    if (page > 0 && page < next_free_) {
      if (walk_stamp_.size() < next_free_) walk_stamp_.resize(next_free_, 0u);
      walk_stamp_[page] = walk_;
    }
  }
}

bool NdxIndex::fault(int code, const char* text) {
  ++faults_;
  db_set(code, text);
  return false;
}

bool NdxIndex::open(const Text& file_name, uint8_t access) {
  close();
  file_.bind(file_name);
  file_.set_quiet(false);
  // Pages change in place with every insertion.
  file_.set_mapped(~uint64_t{0});
  if (!file_.open(access, kIndexCacheSize)) return false;
  // Page transfers report their own failures (Ndx_Get, Ndx_Put).
  file_.set_quiet(true);
  uint64_t size = file_.size();
  file_pages_ = size / kPageSize;
  // The smallest index is a header and one root page.
  if (file_pages_ < 2 || file_.read(0, header_, kPageSize) < static_cast<size_t>(kPageSize)) return damaged();
  root_ = get32(header_);
  next_free_ = get32(header_ + 4);
  key_length_ = get16(header_ + 12);
  keys_per_page_ = get16(header_ + 14);
  key_type_ = get16(header_ + 16);
  entry_size_ = get16(header_ + 18);
  // An entry is a child number and a record number of 4 bytes each, then the key, hence the 8
  // extra bytes; the leading 4 bytes of a page are its key count. A numeric key is a double and so
  // must be 8 bytes long. At least two entries must fit, and every page below next_free_ must lie
  // in the file.
  bool ok = (key_type_ == 0 || key_type_ == 1) && key_length_ >= 1 && key_length_ <= kMaxKeyLength &&
            (key_type_ == 0 || key_length_ == 8) && entry_size_ >= key_length_ + 8 &&
            4 + 2 * entry_size_ <= kPageSize && keys_per_page_ >= 2 &&
            4 + keys_per_page_ * entry_size_ <= kPageSize && root_ >= 1 && root_ < next_free_ &&
            next_free_ <= file_pages_;
  if (!ok) return damaged();
  int n = 0;
  while (24 + n < kPageSize && header_[24 + n] != 0) ++n;
  // The expression must end in a zero byte inside the header page.
  if (24 + n >= kPageSize) return damaged();
  Text expr;
  expr.assign(header_ + 24, n > 127 ? 127 : n);
  expression_ = trim(expr);
  if (expression_.empty()) return damaged();
  pos_ = Position{};
  return true;
}

// Leaves a header and an empty root in page 1, so next_free_ starts at 2. A numeric key is 8 bytes
// long whatever length was passed.
bool NdxIndex::create(const Text& file_name, const Text& expression, int key_length, bool numeric) {
  close();
  key_type_ = numeric ? 1 : 0;
  key_length_ = numeric ? 8 : key_length;
  entry_size_ = entry_size_for(key_length_);
  keys_per_page_ = (kPageSize - 4) / entry_size_;
  root_ = 1;
  next_free_ = 2;
  expression_ = expression;
  std::memset(header_, 0, sizeof header_);
  put32(header_, root_);
  put32(header_ + 4, next_free_);
  put16(header_ + 12, static_cast<uint32_t>(key_length_));
  put16(header_ + 14, static_cast<uint32_t>(keys_per_page_));
  put16(header_ + 16, static_cast<uint32_t>(key_type_));
  put16(header_ + 18, static_cast<uint32_t>(entry_size_));
  // At most 99 bytes are copied into the cleared header, so a zero byte follows, which open()
  // needs to find the end.
  std::memcpy(header_ + 24, expression.data(), static_cast<size_t>(std::min(expression.size(), 99)));
  file_.bind(file_name);
  file_.set_quiet(false);
  if (!file_.create(kIndexCacheSize)) return false;
  file_.set_quiet(true);
  // The second page stays all zero: no keys and no first child, which reads as an empty leaf.
  uint8_t pages[2 * kPageSize] = {};
  std::memcpy(pages, header_, kPageSize);
  if (!file_.write(0, pages, sizeof pages)) return fault(kDbPageWrite, "Ndx_Put");
  file_pages_ = 2;
  pos_ = Position{};
  return true;
}

void NdxIndex::close() {
  // Must come before the file is closed and the cache dropped, since held pages may exist only in
  // memory.
  if (building_) finish_build();
  file_.close();
  drop_pages();
  held_.clear();
  walk_stamp_.clear();
  pos_ = Position{};
}

// Writes the held pages before the header, so the header names the new root only after the pages
// it leads to. Eight bytes are enough, as only the root and the next free page change after
// creation.
bool NdxIndex::finish_build() {
  building_ = false;
  bool ok = write_held();
  if (ok) ok = file_.write(0, header_, 8);
  if (!ok) fault(kDbPageWrite, "Ndx_Put");
  return ok;
}

bool NdxIndex::flush() { return file_.flush() || fault(kDbPageWrite, "Ndx_Put"); }

bool NdxIndex::write_held() {
  // Ascending page numbers make the writes run forward through the file.
  std::sort(held_.begin(), held_.end());
  bool ok = true;
  for (uint32_t p : held_) {
    if (const uint8_t* b = kept(p); ok && b) ok = file_.write(static_cast<uint64_t>(p) * kPageSize, b, kPageSize);
  }
  held_.clear();
  return ok;
}

void NdxIndex::drop_pages() {
  chunks_.clear();
  resident_ = 0;
}

// Returns the slot for a page and marks it present but unchecked; the caller fills in the bytes.
// The states are 0 for absent, 1 for present and 2 for checked, so a page that is overwritten goes
// through check_page() again at its next view.
uint8_t* NdxIndex::keep_page(uint32_t page) {
  size_t c = page / kChunkPages;
  if (chunks_.size() <= c) chunks_.resize(c + 1);
  // The first chunk in small pages: a small index takes no more memory than it uses.
  if (!chunks_[c]) chunks_[c] = std::make_unique<PageChunk>(c > 0);
  uint8_t& st = page_state(page);
  if (st == 0) ++resident_;
  st = 1;
  return chunks_[c]->bytes + static_cast<size_t>(page % kChunkPages) * kPageSize;
}

// Guards the code that later computes addresses from the key count and follows child numbers
// without further tests. A nonzero first child marks an inner node.
bool NdxIndex::check_page(uint32_t page, const uint8_t* b) {
  uint32_t k = get32(b);
  bool inner = get32(b + 4) != 0;
  if (k > static_cast<uint32_t>(kPageSize / entry_size_)) return damaged();
  // The keyed entries lie inside the page; of an inner node's right-most child entry only its
  // child number does, so an inner node may hold as many keys as a leaf.
  if (4 + static_cast<int>(k) * entry_size_ + (inner ? 4 : 0) > kPageSize) return damaged();
  if (inner) {
    // An inner node with k keys has k + 1 children, so the last index is included.
    for (uint32_t i = 0; i <= k; ++i) {
      uint32_t c = get32(b + 4 + i * static_cast<uint32_t>(entry_size_));
      if (c == 0 || c == page || c >= next_free_) return damaged();
    }
  }
  return true;
}

// The pointer leads into the cache and holds only until a later view or store drops the pages.
// Code that does either in between must fetch it again, as insert() does after tighten().
const uint8_t* NdxIndex::page_view(uint32_t page) {
  if (page == 0 || page >= next_free_) {
    damaged();
    return nullptr;
  }
  uint8_t* kept_bytes = kept(page);
  if (!kept_bytes) {
    if (page >= file_pages_) {
      fault(kDbRecordNotInFile, "Ndx_Get");
      return nullptr;
    }
    // During a build the cache may grow past its limit here, because dropping it would lose pages
    // not yet written.
    if (resident_ + kPagesPerRead > kMaxCachedPages && !building_) drop_pages();
    // The pages around it come along in the same read: later visits of them need no more.
    uint32_t first = page - page % kPagesPerRead;
    uint64_t last = std::min<uint64_t>({static_cast<uint64_t>(first) + kPagesPerRead, file_pages_, next_free_});
    size_t count = static_cast<size_t>(last - first);
    uint8_t window[kIndexCacheSize];
    size_t got = file_.read(static_cast<uint64_t>(first) * kPageSize, window, count * kPageSize);
    // A short read is accepted as long as it covers the page asked for.
    if (got < static_cast<size_t>(page - first + 1) * kPageSize) {
      fault(kDbRecordNotInFile, "Ndx_Get");
      return nullptr;
    }
    // Page 0 is skipped because the header is kept in header_. Pages already in memory are left
    // alone, as during a build they may be newer than the file.
    for (uint32_t p = first == 0 ? 1 : first; p < first + got / kPageSize; ++p) {
      if (kept(p)) continue;
      std::memcpy(keep_page(p), window + static_cast<size_t>(p - first) * kPageSize, kPageSize);
    }
    kept_bytes = kept(page);
  }
  uint8_t& st = page_state(page);
  if (st != 2) {
    if (!check_page(page, kept_bytes)) return nullptr;
    st = 2;
  }
  return kept_bytes;
}

// Gives the caller a private copy to change. The buffer is larger than a page, so that a node can
// be over-full for a moment before it is split; the part beyond the page is cleared.
bool NdxIndex::load(uint32_t page, Node& n) {
  const uint8_t* b = page_view(page);
  if (!b) return false;
  n.page = page;
  n.es = entry_size_;
  std::memcpy(n.bytes, b, kPageSize);
  std::memset(n.bytes + kPageSize, 0, sizeof n.bytes - kPageSize);
  n.keys = static_cast<int32_t>(get32(b));
  n.inner = get32(b + 4) != 0;
  return true;
}

// Writes the node from its `keys` count and clears the space after its entries. `inner` is not
// stored as such: it follows from the first child number.
bool NdxIndex::store(const Node& n) {
  uint8_t page[kPageSize];
  std::memcpy(page, n.bytes, kPageSize);
  put32(page, static_cast<uint32_t>(n.keys));
  // The last entry of a full inner node may reach past the page with its unused key part, hence
  // the limit.
  size_t used = std::min<size_t>(4 + static_cast<size_t>(n.entries()) * entry_size_, kPageSize);
  std::memset(page + used, 0, kPageSize - used);
  if (!kept(n.page)) {
    if (resident_ >= kMaxCachedPages) {
      // Write out what is held back before the cache lets go of it.
      if (building_ && !write_held()) return fault(kDbPageWrite, "Ndx_Put");
      drop_pages();
    }
  }
  std::memcpy(keep_page(n.page), page, kPageSize);
  // A newly allocated page may lie beyond the old end; without this, page_view() would refuse to
  // read it back.
  if (n.page >= file_pages_) file_pages_ = n.page + 1;
  if (building_) {
    held_.push_back(n.page);
    return true;
  }
  if (!file_.write(static_cast<uint64_t>(n.page) * kPageSize, page, kPageSize)) return fault(kDbPageWrite, "Ndx_Put");
  return true;
}

// During a build only the copy in memory changes; finish_build() writes it.
bool NdxIndex::store_header() {
  put32(header_, root_);
  put32(header_ + 4, next_free_);
  if (building_) return true;
  if (!file_.write(0, header_, 8)) return fault(kDbPageWrite, "Ndx_Put");
  return true;
}

// Compares the first L bytes of a text key, so a short L finds keys by their beginning. A numeric
// key is compared as a whole and L plays no part.
int NdxIndex::compare(const uint8_t* entry_key, const uint8_t* key, int L) const {
  if (key_type_ == 1) {
    double a = decode_double(entry_key), b = decode_double(key);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  // Eight bytes at a time, read as big-endian numbers, so that the first differing byte
  // decides as in a byte-wise comparison.
  size_t n = static_cast<size_t>(L), i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, entry_key + i, 8);
    std::memcpy(&b, key + i, 8);
    if (a != b) {
      // Loaded on a little-endian host, the last byte would weigh most: of two keys that start AZ
      // and BA and are otherwise alike, AZ would come out greater. After the swap A against B
      // decides.
      if constexpr (std::endian::native == std::endian::little) {
        a = __builtin_bswap64(a);
        b = __builtin_bswap64(b);
      }
      return a < b ? -1 : 1;
    }
  }
  for (; i < n; ++i)
    if (entry_key[i] != key[i]) return entry_key[i] < key[i] ? -1 : 1;
  return 0;
}

bool NdxIndex::keys_equal(const uint8_t* a, const uint8_t* b) const { return compare(a, b, key_length_) == 0; }

// Returns how many bytes of `out` to compare, or -1 for text that is no number. With key length
// 10, MEI gives 3 and matches every key that begins so; with `exact` it is padded with 7 blanks,
// gives 10 and matches only the whole key. Longer text is cut to the key length.
int NdxIndex::search_key(const Text& text, bool exact, uint8_t* out) const {
  if (key_type_ == 1) {
    Text t = trim(text);
    double v = 0;
    if (t.empty() || !core::text_to_float(t, v)) {
      db_set(kDbBadNumericKey, text);
      return -1;
    }
    encode_double(out, v);
    return 8;
  }
  int n = std::min(text.size(), key_length_);
  std::memcpy(out, text.data(), static_cast<size_t>(n));
  if (!exact) return n;
  std::memset(out + n, ' ', static_cast<size_t>(key_length_ - n));
  return key_length_;
}

// Unlike search_key(), accepts an empty numeric value and stores it as 0. Unreadable text also
// leaves 0 in `out`, but the result is false, so the caller can decide whether to go on.
bool NdxIndex::record_key(const Text& value, uint8_t* out, bool report) const {
  if (key_type_ == 1) {
    Text t = trim(value);
    double v = 0;
    if (!t.empty() && !core::text_to_float(t, v)) {
      if (report) db_set(kDbBadNumericKey, value);
      encode_double(out, 0);
      return false;
    }
    encode_double(out, v);
    return true;
  }
  search_key(value, true, out);
  return true;
}

void NdxIndex::set_current(const Node& n, int pos) {
  const uint8_t* e = n.entry(pos);
  pos_.record = static_cast<int32_t>(get32(e + 4));
  std::memcpy(pos_.key.data(), e + 8, static_cast<size_t>(key_length_));
}

// Finds the first entry not less than the key and returns its record, or 0 if its key differs in
// the first L bytes. The path stays in pos_ even without a match, since insert() uses it as the
// place for a new key. After a fault the path is empty.
int32_t NdxIndex::search(const uint8_t* key, int L) {
  WalkScope walk(*this);
  pos_ = Position{};
  uint32_t page = root_;
  const uint8_t* b = nullptr;
  int32_t keys = 0;
  const size_t es = static_cast<size_t>(entry_size_);
  for (;;) {
    if (pos_.depth >= kMaxIndexDepth) {
      damaged();
      pos_ = Position{};
      return 0;
    }
    if (!enter(page) || !(b = page_view(page))) {
      pos_ = Position{};
      return 0;
    }
    // The halving below visits lines all over the page: ask for all of them at once rather
    // than wait for each in turn.
    for (int line = 64; line < kPageSize; line += 64) __builtin_prefetch(b + line);
    keys = static_cast<int32_t>(get32(b));
    bool inner = get32(b + 4) != 0;
    // The first entry whose key is not less than the search key.
    int lo = 1, hi = keys + 1;
    // With keys A C C E and C sought, lo and hi go from 1,5 to 1,3, then 1,2, then 2,2: the first
    // C. If every key is smaller, lo ends at keys + 1, which in an inner node is the right-most
    // child.
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (compare(b + 4 + static_cast<size_t>(mid - 1) * es + 8, key, L) < 0) lo = mid + 1;
      else hi = mid;
    }
    pos_.stack[pos_.depth++] = {page, lo, keys + 1, inner};
    if (!inner) break;
    page = get32(b + 4 + static_cast<size_t>(lo - 1) * es);
  }
  Level& leaf = pos_.stack[pos_.depth - 1];
  leaf.count = keys;
  pos_.record = 0;
  if (leaf.pos <= keys) {
    const uint8_t* e = b + 4 + static_cast<size_t>(leaf.pos - 1) * es;
    pos_.record = static_cast<int32_t>(get32(e + 4));
    std::memcpy(pos_.key.data(), e + 8, static_cast<size_t>(key_length_));
    // The entry's key stays in pos_.key although the record is cleared.
    if (compare(e + 8, key, L) != 0) pos_.record = 0;
  }
  return pos_.record;
}

// Descends from `page` to the first (or last) entry of its subtree. False when the leaf
// reached is empty or a page could not be read.
bool NdxIndex::descend(uint32_t page, bool last) {
  Node n;
  for (;;) {
    if (pos_.depth >= kMaxIndexDepth) return damaged();
    if (!enter(page) || !load(page, n)) return false;
    if (!n.inner) {
      pos_.stack[pos_.depth++] = {page, last ? n.keys : 1, n.keys, false};
      break;
    }
    int p = last ? n.keys + 1 : 1;
    pos_.stack[pos_.depth++] = {page, p, n.keys + 1, true};
    page = get32(n.entry(p));
  }
  // An empty leaf is no fault. The path to it is left in place so that the caller can step on from
  // there.
  if (n.keys == 0) return false;
  set_current(n, pos_.stack[pos_.depth - 1].pos);
  return true;
}

// Returns 0 with `end` set when there is no entry to stand on.
int32_t NdxIndex::first_last(bool last) {
  WalkScope walk(*this);
  pos_ = Position{};
  uint32_t f0 = faults_;
  if (descend(root_, last)) return pos_.record;
  if (pos_.depth <= 1 || faults_ != f0) {
    // An empty index (or one that cannot be read): no entry.
    pos_.end = true;
    pos_.record = 0;
    return 0;
  }
  // An empty leaf below the root: step on to the next one that holds entries.
  return last ? prev() : next();
}

int32_t NdxIndex::next() {
  WalkScope walk(*this);
  if (pos_.depth == 0) return first_last(false);
  // Only the outermost walk has to stamp a path that an earlier call left behind.
  if (walk_nesting_ == 1) enter_path();
  uint32_t f0 = faults_;
  pos_.end = false;
  Level& leaf = pos_.stack[pos_.depth - 1];
  if (leaf.pos < leaf.count) {
    const uint8_t* b = page_view(leaf.page);
    // The position moves only once the page is at hand, so a failed read leaves it where it was.
    if (!b || leaf.pos + 1 > static_cast<int32_t>(get32(b))) return 0;
    ++leaf.pos;
    const uint8_t* e = b + 4 + static_cast<size_t>(leaf.pos - 1) * entry_size_;
    pos_.record = static_cast<int32_t>(get32(e + 4));
    std::memcpy(pos_.key.data(), e + 8, static_cast<size_t>(key_length_));
    return pos_.record;
  }
  // Climbs to the nearest level that has a further child, then goes down its left edge. If that
  // leads to an empty leaf without a fault, the loop goes on from the new path.
  Position saved = pos_;
  for (;;) {
    int lvl = pos_.depth - 2;
    while (lvl >= 0 && pos_.stack[lvl].pos >= pos_.stack[lvl].count) --lvl;
    if (lvl < 0) break;
    Level& up = pos_.stack[lvl];
    ++up.pos;
    Node parent;
    if (!load(up.page, parent)) break;
    pos_.depth = lvl + 1;
    if (descend(get32(parent.entry(up.pos)), false)) return pos_.record;
    if (faults_ != f0) break;
  }
  // Past the last entry the old position comes back with `end` set, and the last record is
  // returned again. Callers must therefore test at_entry() and not wait for 0.
  pos_ = saved;
  pos_.end = true;
  return pos_.record;
}

int32_t NdxIndex::prev() {
  WalkScope walk(*this);
  if (pos_.depth == 0) return first_last(true);
  if (walk_nesting_ == 1) enter_path();
  uint32_t f0 = faults_;
  pos_.end = false;
  Level& leaf = pos_.stack[pos_.depth - 1];
  if (leaf.pos > 1) {
    Node n;
    if (!load(leaf.page, n)) return 0;
    // The stored position is limited to the keys the leaf now holds.
    leaf.pos = std::min(leaf.pos - 1, n.keys);
    if (leaf.pos >= 1) {
      set_current(n, leaf.pos);
      return pos_.record;
    }
  }
  // The mirror of next(): climbs to a level with an earlier child and goes down its right edge. At
  // the start of the index it likewise restores the old position and sets `end`.
  Position saved = pos_;
  for (;;) {
    int lvl = pos_.depth - 2;
    while (lvl >= 0 && pos_.stack[lvl].pos <= 1) --lvl;
    if (lvl < 0) break;
    Level& up = pos_.stack[lvl];
    --up.pos;
    Node parent;
    if (!load(up.page, parent)) break;
    pos_.depth = lvl + 1;
    if (descend(get32(parent.entry(up.pos)), true)) return pos_.record;
    if (faults_ != f0) break;
  }
  pos_ = saved;
  pos_.end = true;
  return pos_.record;
}

// Any code without a case returns 0 and leaves the position alone.
int32_t NdxIndex::move(int code) {
  switch (code) {
    case -3: return first_last(false);
    case -4: return first_last(true);
    case -1: return next();
    case -2: return prev();
    default: return 0;
  }
}

// False also when a search stopped behind the last entry of its leaf.
bool NdxIndex::at_entry() const {
  if (pos_.depth == 0 || pos_.end) return false;
  const Level& l = pos_.stack[pos_.depth - 1];
  return l.pos >= 1 && l.pos <= l.count;
}

// Several records may share a key, so the equal entries are stepped through until the record
// matches. The fault test ends the loop when next() fails and leaves the position unchanged.
bool NdxIndex::find_entry(int32_t n, const uint8_t* key) {
  if (at_entry() && pos_.record == n && keys_equal(pos_.key.data(), key)) return true;
  WalkScope walk(*this);
  uint32_t f0 = faults_;
  search(key, key_length_);
  while (at_entry() && keys_equal(pos_.key.data(), key) && faults_ == f0) {
    if (pos_.record == n) return true;
    next();
  }
  return false;
}

// Tries the cheapest way first: the current entry, then the key, then a scan of the whole index,
// which also serves when `key` is null or no longer the one stored. A fault stops it before the
// scan.
bool NdxIndex::position_on(int32_t n, const uint8_t* key) {
  if (at_entry() && pos_.record == n) return true;
  WalkScope walk(*this);
  uint32_t f0 = faults_;
  if (key && find_entry(n, key)) return true;
  if (faults_ != f0) return false;
  // The whole index, from its first entry: a walk of its own.
  new_walk();
  // Under the old stamps, pages visited by find_entry() would count as visited twice and be
  // reported as damage.
  first_last(false);
  while (at_entry() && pos_.record != n && faults_ == f0) next();
  return faults_ == f0 && at_entry() && pos_.record == n;
}

// Puts `key` into the separator that bounds the node at `level`. A right-most child has no
// separator of its own, so the search climbs past such levels: with position 2 of 3 in the root
// and 4 of 4 below it, the root's second entry gets the key.
void NdxIndex::tighten(int level, const uint8_t* key) {
  int lvl = level - 1;
  while (lvl >= 0 && pos_.stack[lvl].pos >= pos_.stack[lvl].count) --lvl;
  if (lvl < 0) return;
  Node p;
  if (!load(pos_.stack[lvl].page, p)) return;
  std::memcpy(p.entry(pos_.stack[lvl].pos) + 8, key, static_cast<size_t>(key_length_));
  store(p);
}

bool NdxIndex::insert(const uint8_t* key, int32_t record) {
  WalkScope walk(*this);
  uint32_t f0 = faults_;
  search(key, key_length_);
  // A search that met a fault leaves no path, and so no place to insert.
  if (pos_.depth == 0) return false;
  {
    const Level& l = pos_.stack[pos_.depth - 1];
    if (l.pos <= l.count && keys_equal(pos_.key.data(), key)) {
      // A new key goes after all equal ones.
      while (!pos_.end && keys_equal(pos_.key.data(), key)) {
        // Stops on the first greater key, which may be in a later leaf, or with `end` set on the
        // last entry of the index.
        next();
        if (faults_ != f0) return false;
      }
    }
  }
  Level& leaf = pos_.stack[pos_.depth - 1];
  {
    const uint8_t* view = page_view(leaf.page);
    if (!view) return false;
    int32_t keys = static_cast<int32_t>(get32(view));
    if (keys < keys_per_page_ && get32(view + 4) == 0) {
      // Room in the leaf: the entry goes into the kept page itself. The separators above are
      // written first, as when the leaf is written from a copy.
      int at = std::clamp(pos_.end ? leaf.pos + 1 : leaf.pos, 1, keys + 1);
      pos_.end = false;
      // The key becomes the largest of its leaf, so the separator above must follow or searches
      // would turn off too early.
      if (at == keys + 1) tighten(pos_.depth - 1, key);
      // tighten() may have made the cache drop its pages, so the pointer is fetched again.
      view = page_view(leaf.page);
      if (!view) return false;
      uint8_t* b = kept(leaf.page);
      const size_t es = static_cast<size_t>(entry_size_);
      uint8_t* e = b + 4 + static_cast<size_t>(at - 1) * es;
      // Opens a gap: with 3 keys and `at` 2, the entries 2 and 3 move up by one.
      std::memmove(e + es, e, static_cast<size_t>(keys - at + 1) * es);
      std::memset(e, 0, es);
      put32(e + 4, static_cast<uint32_t>(record));
      std::memcpy(e + 8, key, static_cast<size_t>(key_length_));
      ++keys;
      put32(b, static_cast<uint32_t>(keys));
      size_t used = 4 + static_cast<size_t>(keys) * es;
      std::memset(b + used, 0, kPageSize - used);
      if (building_) {
        held_.push_back(leaf.page);
      } else if (!file_.write(static_cast<uint64_t>(leaf.page) * kPageSize, b, kPageSize)) {
        return fault(kDbPageWrite, "Ndx_Put");
      }
      // The position is left on the new entry, with the count brought up to date for next().
      leaf.pos = at;
      leaf.count = keys;
      pos_.record = record;
      std::memcpy(pos_.key.data(), key, static_cast<size_t>(key_length_));
      return true;
    }
  }
  // The leaf is full, so the entry goes into a copy that has room for one more.
  Node n;
  if (!load(leaf.page, n)) return false;
  int at = pos_.end ? leaf.pos + 1 : leaf.pos;
  at = std::clamp(at, 1, n.keys + 1);
  pos_.end = false;
  uint8_t* e = n.entry(at);
  std::memmove(e + entry_size_, e, static_cast<size_t>(n.keys - at + 1) * entry_size_);
  std::memset(e, 0, static_cast<size_t>(entry_size_));
  put32(e + 4, static_cast<uint32_t>(record));
  std::memcpy(e + 8, key, static_cast<size_t>(key_length_));
  ++n.keys;
  if (at == n.keys) tighten(pos_.depth - 1, key);
  if (n.keys <= keys_per_page_) {
    if (!store(n)) return false;
    leaf.pos = at;
    leaf.count = n.keys;
    set_current(n, at);
    return true;
  }
  int level = pos_.depth - 1;
  bool ok = split(level, n);
  // The split has changed the pages along the path, so it cannot be used any further.
  pos_ = Position{};
  return ok;
}

// Splits the over-full node n at stack level `level`: the first half of its entries goes to a
// new page, the rest to the node's second page, and the parent gets an entry for the first
// half. While building, the second page is the node's own page; otherwise it is a new one
// too, and the parent's page write (or the header's, for a new root) is the one step that
// puts the split into effect.
bool NdxIndex::split(int level, Node& n) {
  // For 5 entries, half is 2. A leaf splits into 2 and 3 keys; an inner node with 4 keys splits
  // into children 2 and 3 with 1 and 2 keys, and the remaining key goes up to the parent.
  int c = n.entries();
  int half = c / 2;
  Node a;
  a.es = entry_size_;
  a.inner = n.inner;
  a.page = next_free_++;
  std::memcpy(a.entry(1), n.entry(1), static_cast<size_t>(half) * entry_size_);
  a.keys = n.inner ? half - 1 : half;
  uint8_t sep[kMaxKeyLength + 8];
  // The last key of the first half becomes its separator. Searches go left on an equal key, so
  // this key is still found there.
  std::memcpy(sep, a.entry(half) + 8, static_cast<size_t>(key_length_));
  Node b;
  b.es = entry_size_;
  b.inner = n.inner;
  b.page = building_ ? n.page : next_free_++;
  std::memcpy(b.entry(1), n.entry(half + 1), static_cast<size_t>(c - half) * entry_size_);
  b.keys = n.inner ? c - half - 1 : c - half;
  // Both halves are stored before any page refers to them.
  if (!store(a) || !store(b)) return false;
  if (level == 0) {
    Node r;
    r.es = entry_size_;
    r.inner = true;
    r.page = next_free_++;
    r.keys = 1;
    put32(r.entry(1), a.page);
    std::memcpy(r.entry(1) + 8, sep, static_cast<size_t>(key_length_));
    // The right-most child gets only its page number, without a key.
    put32(r.entry(2), b.page);
    if (!store(r)) return false;
    root_ = r.page;
    return store_header();
  }
  // The new pages must be below the stored next_free_ before the parent refers to them, as larger
  // page numbers are refused as damage.
  if (!store_header()) return false;
  Node p;
  if (!load(pos_.stack[level - 1].page, p)) return false;
  int at = std::clamp(pos_.stack[level - 1].pos, 1, p.entries());
  uint8_t* e = p.entry(at);
  // The parent's entry for the old node moves up one slot and keeps its key, which still bounds
  // the second half; only its child number is changed below. The freed slot takes the first half
  // with `sep`.
  std::memmove(e + entry_size_, e, static_cast<size_t>(p.entries() - at + 1) * entry_size_);
  std::memset(e, 0, static_cast<size_t>(entry_size_));
  put32(e, a.page);
  std::memcpy(e + 8, sep, static_cast<size_t>(key_length_));
  put32(p.entry(at + 1), b.page);
  ++p.keys;
  if (p.entries() <= keys_per_page_) return store(p);
  // The parent is over-full in turn, so the split moves up a level, at the latest to a new root.
  return split(level - 1, p);
}

// Both key and record must match, so other records with the same key stay in the index.
bool NdxIndex::remove(const uint8_t* key, int32_t record) {
  if (!find_entry(record, key)) return false;
  return remove_current();
}

// Deletes the entry at the current position and goes up only as long as a node becomes empty.
// Nodes that are merely less full are not merged.
bool NdxIndex::remove_current() {
  int lvl = pos_.depth - 1;
  while (lvl >= 0) {
    Node n;
    if (!load(pos_.stack[lvl].page, n)) return false;
    int p = pos_.stack[lvl].pos;
    int e = n.entries();
    if (p < 1 || p > e) return false;
    std::memmove(n.entry(p), n.entry(p + 1), static_cast<size_t>(e - p) * entry_size_);
    std::memset(n.entry(e), 0, static_cast<size_t>(entry_size_));
    --e;
    if (e > 0) {
      n.keys = n.inner ? e - 1 : e;
      if (!store(n)) return false;
      // The last entry was taken, so the bound above shrinks to the new last one: after removing
      // entry 3 of 3, the key of entry 2 goes up. In an inner node that key is no longer counted
      // but is still in the copy.
      if (p == e + 1) tighten(lvl, n.entry(e) + 8);
      break;
    }
    // The node is empty: it is dropped from its parent (an empty root stays as an empty leaf).
    n.keys = 0;
    n.inner = false;
    if (!store(n)) return false;
    --lvl;
  }
  // With the position cleared, a following next() starts at the first entry and prev() at the
  // last.
  pos_ = Position{};
  return true;
}

}  // namespace zintar::data::tables
