/*
 * Defines the global interpreter state and its reset, the delayed writing of number texts, the
 * hashing of variable names and the memory blocks of area variables. A block is reached by its
 * handle, and 0 is never a valid one.
 */
#include "core/state.h"

#include "core/line_cache.h"
#include "core/numtext.h"

namespace zintar::core {

CoreState g_core;
// Left running by reset_core_state, so an old identity is never given to a different name. The
// first one handed out is 1.
uint64_t g_var_identities = 0;
// A fresh VarRef holds identity 0, which differs from this value, so its first lookup goes to
// find_again.
uint64_t g_no_var_entry = ~uint64_t{0};

// Uses the width and decimals kept when the number was deferred, even if the settings have changed
// since. Clearing the mark lets later reads reuse the text.
void ResultText::write_out() const {
  if (pending_ == kLongText) long_to_text(t_, l_, width_);
  else float_to_text(t_, f_, width_, decimals_);
  pending_ = kNone;
}

void reset_core_state() {
  // The state is large (variable tables, slots); assign member by member instead of
  // building a temporary of the whole object on the stack.
  CoreState& c = g_core;
  c.lines.clear();
  c.line_count = 0;
  clear_line_cache();
  c.line_counter = 0;
  c.token = 0;
  c.args = ArgText();
  c.handled = false;
  c.stop = false;
  c.pos_line = 0;
  c.scan_nesting = 0;
  c.while_depth = 0;
  c.while_stack.fill(0);
  c.proc_depth = 0;
  c.frames.fill(Frame{});
  c.last_command_code = 0;
  c.reg = Registers{};
  c.slots.fill(ParamSlot{});
  c.ints.clear();
  c.longs.clear();
  c.strings.clear();
  c.floats.clear();
  c.areas.clear();
  c.area_memory.clear();
  c.int_array = {};
  c.long_array = {};
  c.float_array = {};
  c.string_array = {};
  c.errors = ErrorState{};
  c.format = NumberFormat{};
  c.scramble_pattern.clear();
  c.call_depth = 0;
  c.params.clear();
}

uint32_t VarName::hash_of(const uint8_t* p, int n) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

void VarName::set(const uint8_t* p, int n) {
  if (n > kMax) n = kMax;
  if (n < 0) n = 0;
  len = static_cast<uint8_t>(n);
  for (int i = 0; i < n; ++i) c[i] = p[i];
  // Taken after the cut to 32 bytes. A lookup must pass the name cut the same way, since equals
  // compares length and hash first.
  hash = hash_of(p, n);
}

uint16_t AreaMemory::allocate(uint32_t bytes) {
  // Handles cycle through 1..65535 and skip the ones in use.
  for (int tries = 0; tries < 65535; ++tries) {
    uint16_t h = next_;
    next_ = static_cast<uint16_t>(next_ == 65535 ? 1 : next_ + 1);
    if (h > blocks_.size()) blocks_.resize(h);
    Block& b = blocks_[h - 1];
    if (b.bytes) continue;
    // The pointer marks the handle as taken, so a block of 0 bytes holds one too, while its
    // recorded size stays 0.
    b.bytes = std::make_unique<uint8_t[]>(bytes == 0 ? 1 : bytes);
    b.size = bytes;
    return h;
  }
  // All 65535 handles are in use.
  return 0;
}

void AreaMemory::release(uint16_t h) {
  if (h == 0 || h > blocks_.size()) return;
  // The counter is not moved back, so this handle comes up again only when the cycle returns to
  // it.
  blocks_[h - 1].bytes.reset();
  blocks_[h - 1].size = 0;
}

uint8_t* AreaMemory::data(uint16_t h) {
  if (h == 0 || h > blocks_.size()) return nullptr;
  return blocks_[h - 1].bytes.get();
}

uint32_t AreaMemory::size(uint16_t h) const {
  if (h == 0 || h > blocks_.size()) return 0;
  return blocks_[h - 1].size;
}

uint8_t* AreaMemory::resolve(uint32_t address, uint32_t len) {
  // Address 0x00030010 means offset 16 in block 3; with a len of 4 the block must have at least 20
  // bytes.
  auto h = static_cast<uint16_t>(address >> 16);
  uint32_t off = address & 0xFFFF;
  uint8_t* p = data(h);
  if (!p || off + len > size(h)) return nullptr;
  return p + off;
}

void AreaMemory::clear() {
  blocks_.clear();
  next_ = 1;
}

}  // namespace zintar::core
