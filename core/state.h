// The interpreter core's state: the line table, the loop registers, the result registers,
// the variables, arrays and area variables, the parameter slots and the error state.
// All of it lives in one object, g_core, for the whole run; reset_core_state() starts a run.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/text.h"

namespace zintar::core {

// Value kinds set by every evaluation.
enum Kind : uint8_t { kNotSet = 0, kString = 1, kInt = 2, kLong = 3, kFloat = 4 };
// Kinds a caller asks ReadParameter for.
enum Wanted : uint8_t { kAny = 0, kWantString = 1, kWantNumber = 2, kWantFileName = 9 };
// The separator that selects parameter-list mode.
constexpr uint8_t kParamList = 'p';

// The unconsumed rest of an argument text, consumed from the left. It is a view: the bytes
// belong to the line table or to a buffer of the caller that outlives the reading.
class ArgText {
 public:
  ArgText() = default;
  ArgText(const uint8_t* p, int n) : p_(p), n_(n) {}
  explicit ArgText(const Text& t) : p_(t.data()), n_(t.size()) {}
  int size() const { return n_; }
  bool empty() const { return n_ <= 0; }
  const uint8_t* data() const { return p_; }
  uint8_t operator[](int i) const { return p_[i]; }
  uint8_t front() const { return p_[0]; }
  void drop(int k) {
    if (k > n_) k = n_;
    p_ += k;
    n_ -= k;
  }
  void clear() { n_ = 0; }
  void keep(int k) { if (k < n_) n_ = k; }  // cut the view to its first k bytes
  Text text() const { Text t; t.assign(p_, n_); return t; }
  Text prefix(int k) const { Text t; t.assign(p_, k < n_ ? k : n_); return t; }

 private:
  const uint8_t* p_ = nullptr;
  int n_ = 0;
};

// StringResult. A number read from a variable or a system variable leaves its text here,
// but the text is written out only when something reads it: the value and the field width
// and decimals of that moment are kept, and the first access of any kind writes the text
// as it would have been written at once. Writing the register drops what was kept. So a
// numeric argument whose text nobody uses costs no formatting.
class ResultText {
 public:
  ResultText() = default;
  ResultText(const Text& t) : t_(t) {}  // NOLINT: a text register is set from a text

  const Text& text() const {
    if (pending_ != kNone) write_out();
    return t_;
  }
  Text& text() {
    if (pending_ != kNone) write_out();
    return t_;
  }
  operator const Text&() const { return text(); }  // NOLINT: reads as the text it holds
  operator Text&() { return text(); }              // NOLINT

  ResultText& operator=(const Text& t) {
    pending_ = kNone;
    t_ = t;
    return *this;
  }
  ResultText& operator=(std::string_view s) {
    pending_ = kNone;
    t_.assign(s);
    return *this;
  }
  ResultText& operator=(const char* s) { return *this = std::string_view(s); }

  // The text of a long or a float, written out when it is first read.
  void defer_long(int32_t v, int16_t width) {
    pending_ = kLongText;
    l_ = v;
    width_ = width;
  }
  void defer_float(double v, int16_t width, int16_t decimals) {
    pending_ = kFloatText;
    f_ = v;
    width_ = width;
    decimals_ = decimals;
  }

  int size() const { return text().size(); }
  bool empty() const { return text().empty(); }
  const uint8_t* data() const { return text().data(); }
  uint8_t* data() { return text().data(); }
  uint8_t operator[](int i) const { return text()[i]; }
  uint8_t& operator[](int i) { return text()[i]; }
  uint8_t back() const { return text().back(); }
  std::string_view view() const { return text().view(); }
  std::string str() const { return text().str(); }
  Text sub(int pos, int n = Text::kMax) const { return text().sub(pos, n); }
  void clear() {
    pending_ = kNone;
    t_.clear();
  }
  void assign(std::string_view s) {
    pending_ = kNone;
    t_.assign(s);
  }
  void assign(const uint8_t* p, int n) {
    pending_ = kNone;
    t_.assign(p, n);
  }
  // Takes the text of another register, or what it keeps to write out later, so that a
  // number's text is still written only when something reads it.
  void take(const ResultText& o) {
    pending_ = o.pending_;
    if (pending_ == kNone) {
      t_.assign(o.t_.data(), o.t_.size());
      return;
    }
    width_ = o.width_;
    decimals_ = o.decimals_;
    l_ = o.l_;
    f_ = o.f_;
  }

  void resize(int n) { text().resize(n); }
  void push_back(uint8_t c) { text().push_back(c); }
  void append(std::string_view s) { text().append(s); }
  void append(const Text& t) { text().append(t); }
  void append(const char* s) { text().append(s); }

  friend bool operator==(const ResultText& a, const Text& b) { return a.text() == b; }
  friend bool operator==(const ResultText& a, const ResultText& b) { return a.text() == b.text(); }

 private:
  enum Pending : uint8_t { kNone, kLongText, kFloatText };
  void write_out() const;

  mutable Text t_;
  mutable uint8_t pending_ = kNone;
  int16_t width_ = 0;
  int16_t decimals_ = 0;
  int32_t l_ = 0;
  double f_ = 0.0;
};

// The four result registers with the value kind and what the last reading ended on.
struct Registers {
  int16_t i = 0;
  int32_t l = 0;
  double f = 0.0;
  ResultText s;
  uint8_t kind = kNotSet;
  uint8_t last_sep = ' ';   // the separator that ended the argument, ' ' at the end of the text
  bool list_end = false;    // parameter-list mode: the argument just read was the last one
};

// A parameter slot holds all four registers; a number's text stays unwritten until the
// slot's text is read, as in StringResult.
struct ParamSlot {
  int16_t i = 0;
  int32_t l = 0;
  double f = 0.0;
  ResultText s;
};
using SlotBlock = std::array<ParamSlot, 9>;

// Variable names: upper-cased, trimmed, at most 32 characters.
struct VarName {
  static constexpr int kMax = 32;
  uint8_t len = 0;
  uint8_t c[kMax] = {};
  uint32_t hash = 0;
  void set(const uint8_t* p, int n);
  bool equals(const uint8_t* p, int n, uint32_t h) const {
    if (n != len || h != hash) return false;
    for (int i = 0; i < n; ++i)
      if (c[i] != p[i]) return false;
    return true;
  }
  static uint32_t hash_of(const uint8_t* p, int n);
  Text text() const { Text t; t.assign(c, len); return t; }
};

constexpr int kMaxVars = 199;

// Every declaration that puts a name into an entry of a table gives the entry an identity
// from this counter; identities are never handed out twice in a process. An entry above its
// table's count carries its identity with kDeadVar set, so no note matches it.
extern uint64_t g_var_identities;
constexpr uint64_t kDeadVar = uint64_t{1} << 63;
// What a note that has found nothing yet points at: an identity no note holds.
extern uint64_t g_no_var_entry;

// Where a name was found: the identity field of the entry (the first member of the entry)
// and the identity it held then. See VarTable::find_noted for when it still names the
// newest variable of that name.
struct VarRef {
  uint64_t* id_at = &g_no_var_entry;
  uint64_t id = 0;
};

template <typename V>
struct VarTable {
  struct Entry {
    uint64_t id = 0;  // first, so that a note can point at it (see VarRef)
    VarName name;
    V value{};
  };
  static_assert(std::is_standard_layout_v<Entry>, "a note reaches the entry from its first member");
  int count = 0;
  std::array<Entry, kMaxVars + 1> e;  // entries 1..199 used
  // How many live entries have a name whose hash ends in each byte value: a declaration
  // whose bucket is empty hides no variable.
  std::array<uint8_t, 256> buckets{};

  // Newest variable of that name, or nullptr.
  V* find(const uint8_t* p, int n) { return find_hashed(p, n, VarName::hash_of(p, n)); }
  // The same with the name's hash already known.
  V* find_hashed(const uint8_t* p, int n, uint32_t h) {
    int k = newest_index(p, n, h);
    return k ? &e[static_cast<size_t>(k)].value : nullptr;
  }
  int newest_index(const uint8_t* p, int n, uint32_t h) const {
    for (int k = count; k >= 1; --k)
      if (e[static_cast<size_t>(k)].name.equals(p, n, h)) return k;
    return 0;
  }

  // The newest variable of a name through what `ref` noted of it, looked up again (and
  // noted) when the note no longer holds. A note holds while its entry keeps the identity
  // it had when the name found it there:
  // - a name finds the newest live entry of that name, and entries never move;
  // - a declaration that hides a live variable of its name gives that variable a new
  //   identity, so every note of the hidden one fails;
  // - dropping entries (a procedure's end, a new run) marks them dead, which fails their
  //   notes, and leaves every live entry the newest of its name that it was;
  // - a declaration into an entry keeps the entry's identity (live again) only when the
  //   entry held the same name before: the new variable is then the newest of that name,
  //   as every note with that identity says; any other name gets a new identity.
  V* find_noted(VarRef& ref, const uint8_t* p, int n, uint32_t h) {
    if (V* v = noted(ref)) [[likely]] return v;
    return find_again(ref, p, n, h);
  }
  // The variable of a note that holds, or nullptr.
  V* noted(const VarRef& ref) {
    return *ref.id_at == ref.id ? &reinterpret_cast<Entry*>(ref.id_at)->value : nullptr;
  }
  // A name looked up again; a variable found is noted in `ref`.
  [[gnu::noinline]] V* find_again(VarRef& ref, const uint8_t* p, int n, uint32_t h) {
    int k = newest_index(p, n, h);
    if (!k) return nullptr;
    Entry& x = e[static_cast<size_t>(k)];
    ref.id_at = &x.id;
    ref.id = x.id;
    return &x.value;
  }

  // Adds a variable at the end; false when the table is full.
  bool declare(const VarName& name, const V& value) {
    if (count >= kMaxVars) return false;
    uint8_t& bucket = buckets[name.hash & 0xFF];
    if (bucket != 0) [[unlikely]] hide(name);
    ++bucket;
    Entry& x = e[static_cast<size_t>(++count)];
    // The whole stored form compared at once; a name that differs only in the bytes behind
    // its end just takes a new identity.
    if (std::memcmp(&x.name, &name, sizeof(VarName)) == 0) {
      x.id &= ~kDeadVar;
    } else {
      x.name = name;
      x.id = ++g_var_identities;
    }
    x.value = value;
    return true;
  }

  // Sets the count to `n` (a procedure's end: its locals dropped). Entries above the count
  // that come back (never the case for frames, whose counts only shrink) come back as new
  // declarations of what they held.
  void set_count(int n) {
    if (n >= count) [[unlikely]] {
      if (n > count) restore(n);
      return;
    }
    Entry* x = &e[static_cast<size_t>(count)];
    Entry* last = &e[static_cast<size_t>(n)];
    count = n;
    do {
      --buckets[x->name.hash & 0xFF];
      x->id |= kDeadVar;
    } while (--x != last);
  }
  void clear() {
    for (int k = count; k >= 1; --k) e[static_cast<size_t>(k)].id |= kDeadVar;
    count = 0;
    buckets.fill(0);
  }

 private:
  [[gnu::noinline]] void restore(int n) {
    while (count < n) {
      Entry& x = e[static_cast<size_t>(count + 1)];
      uint8_t& bucket = buckets[x.name.hash & 0xFF];
      if (bucket != 0) hide(x.name);
      ++bucket;
      x.id = ++g_var_identities;
      ++count;
    }
  }

  // A declaration of `name` hides the newest live variable of that name, if any.
  [[gnu::noinline]] void hide(const VarName& name) {
    int k = newest_index(name.c, name.len, name.hash);
    if (k) e[static_cast<size_t>(k)].id = ++g_var_identities;
  }
};

struct AreaVar {
  uint16_t block = 0;  // handle of its memory block, 0 when not dimensioned
  uint16_t size = 0;
};

// Index of the four typed variable kinds in frames and tables.
enum VarType { kIntVars = 0, kLongVars = 1, kStringVars = 2, kFloatVars = 3 };

struct Frame {
  int return_line = 0;
  int counts[4] = {0, 0, 0, 0};  // integer, long, string, float counts at the call
};

template <typename T>
struct Array {
  int bound = -1;  // -1: not dimensioned
  std::vector<T> elements;
};

// Memory blocks of area variables. The 32-bit address of a block is its handle in the high
// 16 bits and the offset in the low 16 bits, so offsets can be added to it as to a far
// pointer. Handles are not reused at once, so a stale address does not name a new block.
class AreaMemory {
 public:
  uint16_t allocate(uint32_t bytes);
  void release(uint16_t handle);
  uint8_t* data(uint16_t handle);
  uint32_t size(uint16_t handle) const;
  static uint32_t address(uint16_t handle) { return static_cast<uint32_t>(handle) << 16; }
  // The memory at a 32-bit address if `len` bytes from there lie inside one block.
  uint8_t* resolve(uint32_t address, uint32_t len);
  void clear();

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size = 0;
  };
  std::vector<Block> blocks_;  // handle h is blocks_[h - 1]
  uint16_t next_ = 1;
};

struct ErrorState {
  int16_t mode = 1;
  int16_t last_number = 0;
  int16_t last_kind = 0;  // 1 warning, 2 runtime error
};

// Where numbers become text: field widths and decimals.
struct NumberFormat {
  int16_t width = 0;         // numbers
  int16_t string_width = 0;  // strings written by PRINT
  int16_t decimals = 6;
};

constexpr int kMaxLines = 9999;
constexpr int kMaxDepth = 10;

struct CoreState {
  // Program
  std::vector<Text> lines;  // lines[1..line_count]; lines[0] unused
  int line_count = 0;
  std::string program_path;  // the file the lines were loaded from (UTF-8), for tools

  // Interpreter loop
  int line_counter = 0;
  uint8_t token = 0;
  ArgText args;
  bool handled = false;
  bool stop = false;
  int pos_line = 0;  // line whose position text reports show
  int scan_nesting = 0;
  int while_depth = 0;
  std::array<int, kMaxDepth + 1> while_stack{};
  int proc_depth = 0;
  std::array<Frame, kMaxDepth + 1> frames{};
  int16_t last_command_code = 0;

  Registers reg;
  SlotBlock slots{};

  VarTable<int16_t> ints;
  VarTable<int32_t> longs;
  VarTable<Text> strings;
  VarTable<double> floats;
  VarTable<AreaVar> areas;
  AreaMemory area_memory;

  Array<int16_t> int_array;
  Array<int32_t> long_array;
  Array<double> float_array;
  Array<Text> string_array;

  ErrorState errors;
  NumberFormat format;
  Text scramble_pattern;
  int call_depth = 0;  // function calls in progress (the dispatcher limits their nesting)

  // Command line as the program sees it: parameter 0 is the runtime, 1.. the program's.
  std::vector<Text> params;
};

extern CoreState g_core;

// Clears the whole core state (start of a run, and between runs in tests).
void reset_core_state();

}  // namespace zintar::core
