// An NDX index file and its in-memory index object.
//
// The file is a sequence of 512-byte pages. Page 0 is the header: root page, next free page,
// key length, keys per page, key type (0 character, 1 numeric), entry size and the index
// expression at offset 24. Every other page is a node: a 32-bit key count k, then entries of
// `entry size` bytes: child page, record number, key. A leaf holds k keyed entries; an inner
// node holds k keyed entries and one more entry whose child is the right-most subtree. The key
// of an inner entry is the greatest key in its child's subtree. Numeric keys are 8-byte IEEE
// doubles; character keys are compared byte by byte as unsigned values.
//
// Page numbers only grow: pages are never freed or reused.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text.h"
#include "data/tables/cached_file.h"

namespace zintar::data::tables {

constexpr int kPageSize = 512;
constexpr int kMaxKeyLength = 100;
constexpr int kMaxIndexDepth = 26;
constexpr int kIndexCacheSize = 16384;

// Entry size for a key length: the key is padded to a multiple of 4 bytes.
inline int entry_size_for(int key_length) { return 8 + ((key_length + 3) / 4) * 4; }

class NdxIndex {
 public:
  // A position inside the tree: one level per node from the root down to a leaf.
  struct Level {
    uint32_t page = 0;
    int32_t pos = 0;    // 1-based entry position
    int32_t count = 0;  // entries: k in a leaf, k + 1 in an inner node
    bool inner = false;
  };
  struct Position {
    std::array<Level, kMaxIndexDepth> stack{};
    int depth = 0;
    int32_t record = 0;
    bool end = false;
    std::array<uint8_t, kMaxKeyLength + 8> key{};
  };

  NdxIndex() = default;
  NdxIndex(const NdxIndex&) = delete;
  NdxIndex& operator=(const NdxIndex&) = delete;

  // Opens an existing index file and checks its header against the file. False and the dB
  // error when it cannot be opened or does not hold together.
  bool open(const Text& file_name, uint8_t access);
  // Creates a new index: header page and an empty root leaf.
  bool create(const Text& file_name, const Text& expression, int key_length, bool numeric);
  void close();
  bool is_open() const { return file_.is_open(); }

  const Text& file_name() const { return file_.name(); }
  const Text& expression() const { return expression_; }
  bool numeric() const { return key_type_ == 1; }
  int key_length() const { return key_length_; }
  int entry_size() const { return entry_size_; }
  int keys_per_page() const { return keys_per_page_; }
  uint32_t root() const { return root_; }
  uint32_t next_free() const { return next_free_; }

  // The search key of a text: a character key is the text itself (cut to the key length),
  // padded with blanks to the full length for an exact search; a numeric key is the text read
  // as a number. Returns the comparison length, or -1 (dB error 501) for a numeric index and a
  // text that is not a number.
  int search_key(const Text& text, bool exact, uint8_t* out) const;
  // The full-length key of a field text: padded or cut (character), or its number (numeric);
  // blank numeric text is 0. False when the text is not a number: the key is then 0, the key
  // such a record is filed under, and with `report` the dB error is 501.
  bool record_key(const Text& value, uint8_t* out, bool report = true) const;

  // Searches the first entry not less than the key over its first L bytes; the record of that
  // entry if it equals the key, else 0.
  int32_t search(const uint8_t* key, int L);
  // Moves: -3 first, -4 last, -1 next, -2 previous. The record of the new entry; end() tells
  // that there was none (the position then stays where it was).
  int32_t move(int code);
  bool end() const { return pos_.end; }
  bool has_position() const { return pos_.depth > 0; }
  int32_t current_record() const { return pos_.record; }
  const uint8_t* current_key() const { return pos_.key.data(); }
  void clear_position() { pos_ = Position{}; }
  Position save() const { return pos_; }
  void restore(const Position& p) { pos_ = p; }

  // Positions on the entry of record n: first by its key, then, should the key not lead
  // there, by walking the whole index.
  bool position_on(int32_t n, const uint8_t* key);
  // Positions on the entry of (key, record n) by the key alone; false when there is none.
  bool find_entry(int32_t n, const uint8_t* key);
  bool at_entry() const;
  // Inserts a key after all equal keys. The index is then positioned on the new entry.
  bool insert(const uint8_t* key, int32_t record);
  // Removes the entry of (key, record), found by its key; false when there is none.
  bool remove(const uint8_t* key, int32_t record);
  bool keys_equal(const uint8_t* a, const uint8_t* b) const;
  // Counts the page transfers that failed and the pages found damaged, so that callers tell
  // a failure of their own operation from a dB error raised before it.
  uint32_t faults() const { return faults_; }

  // Building a new index: pages are written to the file in place (the old half of a split
  // keeps its page) and held back until finish_build(), since nobody reads the file before.
  // Otherwise a split writes both halves to new pages and switches over with one page write,
  // so that the file on disk always holds a whole tree.
  void begin_build() { building_ = true; }
  bool finish_build();
  // Makes the pages written so far durable.
  bool flush();

 private:
  struct Node {
    uint32_t page = 0;
    int32_t keys = 0;
    bool inner = false;
    // Room for a full page, the entries an insertion adds before the split, and the
    // right-most child entry of an inner node, of which only the child number is in the page.
    uint8_t bytes[1024] = {};
    uint8_t* entry(int i) { return bytes + 4 + (i - 1) * es; }
    const uint8_t* entry(int i) const { return bytes + 4 + (i - 1) * es; }
    int es = 0;
    int entries() const { return keys + (inner ? 1 : 0); }
  };

  bool load(uint32_t page, Node& n);
  // The bytes of a page: read from the file on first use and checked once, then from memory.
  // nullptr (and the fault) when the page cannot be read or does not hold together.
  const uint8_t* page_view(uint32_t page);
  bool check_page(uint32_t page, const uint8_t* b);
  uint8_t* keep_page(uint32_t page);
  void drop_pages();
  bool write_held();
  bool store(const Node& n);
  bool store_header();
  void set_current(const Node& n, int pos);
  int compare(const uint8_t* entry_key, const uint8_t* key, int L) const;
  bool descend(uint32_t page, bool last);
  int32_t first_last(bool last);
  int32_t next();
  int32_t prev();
  bool split(int level, Node& n);
  bool remove_current();
  void tighten(int level, const uint8_t* key);
  bool damaged();
  bool fault(int code, const char* text);

  // A walk of the tree (one public operation: a search, a move, a position, an insert) enters
  // each page at most once; a page reached a second time means that inner pages lead to it
  // by more than one path (a cycle or shared subtrees), and the index is damaged. Without
  // this, a small file of pages that all point at the same few pages makes one move walk an
  // exponential number of paths.
  class WalkScope {
   public:
    explicit WalkScope(NdxIndex& x) : x_(x) {
      if (x_.walk_nesting_++ == 0) x_.new_walk();
    }
    ~WalkScope() { --x_.walk_nesting_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    NdxIndex& x_;
  };
  void new_walk();
  bool enter(uint32_t page);
  // A move starts from the pages of the current position: the walk to the neighbouring entry
  // must not lead back into any of them.
  void enter_path();

  CachedFile file_;
  Text expression_;
  uint32_t root_ = 1;
  uint32_t next_free_ = 2;
  int key_length_ = 0;
  int keys_per_page_ = 0;
  int key_type_ = 0;
  int entry_size_ = 0;
  uint8_t header_[kPageSize] = {};
  Position pos_;
  bool building_ = false;
  // Pages read or written, by page number, so that the inner nodes stay in memory. A page
  // is checked once after it was read or written; what it was checked against (the next free
  // page) only grows while the index is open. Pages lie in chunks of consecutive page numbers,
  // 2 MiB each, so that a walk through a large tree touches few distinct stretches of memory.
  static constexpr uint32_t kChunkPages = 4096;
  struct PageChunk {
    explicit PageChunk(bool large);
    ~PageChunk();
    PageChunk(const PageChunk&) = delete;
    PageChunk& operator=(const PageChunk&) = delete;
    uint8_t* bytes = nullptr;
    std::array<uint8_t, kChunkPages> state{};  // 0 not in memory, 1 in memory, 2 also checked
  };
  std::vector<std::unique_ptr<PageChunk>> chunks_;
  uint8_t* kept(uint32_t page) const {
    size_t c = page / kChunkPages;
    if (c >= chunks_.size() || !chunks_[c]) return nullptr;
    const PageChunk& k = *chunks_[c];
    uint32_t i = page % kChunkPages;
    return k.state[i] ? k.bytes + static_cast<size_t>(i) * kPageSize : nullptr;
  }
  uint8_t& page_state(uint32_t page) { return chunks_[page / kChunkPages]->state[page % kChunkPages]; }
  size_t resident_ = 0;  // pages in memory
  std::vector<uint32_t> held_;  // pages written while building, not yet on disk
  uint64_t file_pages_ = 0;     // whole pages in the file
  uint32_t faults_ = 0;
  std::vector<uint32_t> walk_stamp_;  // per page: the walk that last entered it
  uint32_t walk_ = 0;
  int walk_nesting_ = 0;
};

}  // namespace zintar::data::tables
