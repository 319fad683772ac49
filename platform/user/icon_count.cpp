#include "platform/user/icon_count.h"

namespace zintar::platform::user {
namespace {

constexpr uint16_t kGroupIcon = 14;

// Little-endian reads that answer false past the end instead of reading beyond it.
struct Bytes {
  std::string_view b;
  bool u16(size_t at, uint16_t& out) const {
    if (at > b.size() || b.size() - at < 2) return false;
    out = static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    return true;
  }
  bool u32(size_t at, uint32_t& out) const {
    uint16_t lo, hi;
    if (!u16(at, lo) || !u16(at + 2, hi)) return false;
    out = lo | static_cast<uint32_t>(hi) << 16;
    return true;
  }
};

// The resource table of a 16-bit executable: type blocks (type, count, 4 reserved bytes,
// then count entries of 12 bytes), ended by a type of 0.
int count_ne(const Bytes& f, size_t ne) {
  uint16_t rel;
  if (!f.u16(ne + 0x24, rel)) return 0;
  size_t at = ne + rel + 2;  // after the alignment shift
  for (int guard = 0; guard < 4096; ++guard) {
    uint16_t type, count;
    if (!f.u16(at, type)) return 0;
    if (type == 0) return 0;
    if (!f.u16(at + 2, count)) return 0;
    // A count is believed only when its entries lie in the file.
    if (type == (0x8000 | kGroupIcon)) return at + 8 + static_cast<size_t>(count) * 12 <= f.b.size() ? count : 0;
    at += 8 + static_cast<size_t>(count) * 12;
  }
  return 0;
}

// The resource directory of a 32-bit executable: the root lists types, the group-icon
// type's directory lists one entry per icon.
int count_pe(const Bytes& f, size_t pe) {
  uint16_t sections, opt_size, magic;
  if (!f.u16(pe + 6, sections) || !f.u16(pe + 20, opt_size) || !f.u16(pe + 24, magic)) return 0;
  size_t opt = pe + 24;
  size_t dirs = opt + (magic == 0x20B ? 112 : 96);
  uint32_t rsrc_rva;
  if (!f.u32(dirs + 2 * 8, rsrc_rva) || rsrc_rva == 0) return 0;
  // The file offset of the resource section.
  size_t sect = opt + opt_size;
  size_t base = 0;
  bool found = false;
  for (uint16_t i = 0; i < sections && i < 96; ++i) {
    size_t s = sect + static_cast<size_t>(i) * 40;
    uint32_t vsize, va, raw_size, raw;
    if (!f.u32(s + 8, vsize) || !f.u32(s + 12, va) || !f.u32(s + 16, raw_size) || !f.u32(s + 20, raw)) return 0;
    uint32_t span = vsize > raw_size ? vsize : raw_size;
    if (rsrc_rva >= va && rsrc_rva < va + span) {
      base = raw + (rsrc_rva - va);
      found = true;
      break;
    }
  }
  if (!found) return 0;
  auto entries = [&](size_t dir, uint16_t& named, uint16_t& ids) { return f.u16(dir + 12, named) && f.u16(dir + 14, ids); };
  uint16_t named, ids;
  if (!entries(base, named, ids)) return 0;
  for (uint32_t k = 0; k < static_cast<uint32_t>(named) + ids; ++k) {
    size_t e = base + 16 + k * 8;
    uint32_t name, target;
    if (!f.u32(e, name) || !f.u32(e + 4, target)) return 0;
    if (name == kGroupIcon && (target & 0x80000000u)) {
      uint16_t n2, i2;
      size_t dir = base + (target & 0x7FFFFFFFu);
      if (!entries(dir, n2, i2)) return 0;
      // A count is believed only when its entries lie in the file.
      size_t n = static_cast<size_t>(n2) + i2;
      return dir + 16 + n * 8 <= f.b.size() ? static_cast<int>(n) : 0;
    }
  }
  return 0;
}

}  // namespace

int count_icons(std::string_view bytes) {
  Bytes f{bytes};
  uint16_t a, b, c;
  // An icon file: reserved 0, type 1, at least one image.
  if (f.u16(0, a) && f.u16(2, b) && f.u16(4, c) && a == 0 && b == 1) return c > 0 ? 1 : 0;
  if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z') return 0;
  uint32_t lfanew;
  if (!f.u32(0x3C, lfanew)) return 0;
  // Compared without adding to the offset: a huge one must not wrap round to a small sum.
  if (lfanew > bytes.size() || bytes.size() - lfanew < 4) return 0;
  if (bytes[lfanew] == 'N' && bytes[lfanew + 1] == 'E') return count_ne(f, lfanew);
  if (bytes.substr(lfanew, 4) == std::string_view("PE\0\0", 4)) return count_pe(f, lfanew);
  return 0;
}

}  // namespace zintar::platform::user
