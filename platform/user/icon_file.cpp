#include "platform/user/icon_file.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dos/file.h"

namespace zintar::platform::user {
namespace {

constexpr uint16_t kIconType = 3;
constexpr uint16_t kGroupIconType = 14;
constexpr size_t kIcoEntry = 16;    // an image's entry in an icon file
constexpr size_t kGroupEntry = 14;  // an image's entry in an icon group resource
constexpr size_t kNeNameInfo = 12;  // a resource's entry in a 16-bit resource table
constexpr size_t kPeDirEntry = 8;   // an entry of a 32-bit resource directory
constexpr uint32_t kMaxFile = 16u << 20;

// Little-endian reads that answer false past the end instead of reading beyond it. Offsets
// are 64 bits wide, so that no sum of file fields wraps round to a small number.
struct Bytes {
  std::string_view b;
  bool has(uint64_t at, uint64_t n) const { return at <= b.size() && b.size() - at >= n; }
  bool u8(uint64_t at, uint8_t& out) const {
    if (!has(at, 1)) return false;
    out = static_cast<uint8_t>(b[at]);
    return true;
  }
  bool u16(uint64_t at, uint16_t& out) const {
    if (!has(at, 2)) return false;
    out = static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    return true;
  }
  bool u32(uint64_t at, uint32_t& out) const {
    uint16_t lo, hi;
    if (!u16(at, lo) || !u16(at + 2, hi)) return false;
    out = lo | static_cast<uint32_t>(hi) << 16;
    return true;
  }
  // The bytes [at, at + n) if they lie in the file.
  bool slice(uint64_t at, uint64_t n, std::string_view& out) const {
    if (!has(at, n)) return false;
    out = b.substr(at, n);
    return true;
  }
};

// The depth an image's own header tells: a bitmap's bits per pixel, 32 for a PNG picture.
int header_bits(std::string_view data) {
  if (data.size() >= 8 && data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return 32;
  Bytes d{data};
  uint32_t size;
  uint16_t bits;
  if (d.u32(0, size) && size >= 40 && d.u16(14, bits)) return bits;
  return 0;
}

// The bits of an entry: its own field, else the image's header, else what its colour
// count says (0 colours: 256 or more).
int entry_bits(uint16_t bit_count, uint8_t colours, std::string_view data) {
  if (bit_count) return bit_count;
  if (int h = header_bits(data)) return h;
  if (colours == 2) return 1;
  if (colours == 16) return 4;
  return 8;
}

// An icon group's directory (reserved 0, type 1, count, then 14-byte entries naming the
// image resources by number): `image_data` finds the bytes of an image resource.
template <typename FindImage>
bool read_group(std::string_view group, FindImage image_data, std::vector<IconImageEntry>& images) {
  Bytes g{group};
  uint16_t reserved, type, count;
  if (!g.u16(0, reserved) || !g.u16(2, type) || !g.u16(4, count) || type != 1) return false;
  if (!g.has(6, static_cast<uint64_t>(count) * kGroupEntry)) return false;
  images.clear();
  for (uint16_t i = 0; i < count; ++i) {
    uint64_t e = 6 + static_cast<uint64_t>(i) * kGroupEntry;
    uint8_t w, h, colours;
    uint16_t bit_count, id;
    uint32_t bytes;
    if (!g.u8(e, w) || !g.u8(e + 1, h) || !g.u8(e + 2, colours) || !g.u16(e + 6, bit_count) || !g.u32(e + 8, bytes) ||
        !g.u16(e + 12, id))
      return false;
    std::string_view data;
    if (!image_data(id, data)) return false;
    // The entry's size bounds the image when the resource is padded beyond it.
    if (bytes != 0 && bytes < data.size()) data = data.substr(0, bytes);
    images.push_back({w ? w : 256, h ? h : 256, entry_bits(bit_count, colours, data), data});
  }
  return !images.empty();
}

// ---- Icon files

bool is_ico(const Bytes& f) {
  uint16_t reserved, type;
  return f.u16(0, reserved) && f.u16(2, type) && reserved == 0 && type == 1;
}

bool ico_images(const Bytes& f, std::vector<IconImageEntry>& images) {
  uint16_t count;
  if (!f.u16(4, count) || count == 0 || !f.has(6, static_cast<uint64_t>(count) * kIcoEntry)) return false;
  images.clear();
  for (uint16_t i = 0; i < count; ++i) {
    uint64_t e = 6 + static_cast<uint64_t>(i) * kIcoEntry;
    uint8_t w, h, colours;
    uint16_t bit_count;
    uint32_t bytes, offset;
    if (!f.u8(e, w) || !f.u8(e + 1, h) || !f.u8(e + 2, colours) || !f.u16(e + 6, bit_count) || !f.u32(e + 8, bytes) ||
        !f.u32(e + 12, offset))
      return false;
    std::string_view data;
    if (bytes == 0 || !f.slice(offset, bytes, data)) return false;
    images.push_back({w ? w : 256, h ? h : 256, entry_bits(bit_count, colours, data), data});
  }
  return !images.empty();
}

// ---- 16-bit executables

// The resource table: an alignment shift, then type blocks (type, count, 4 reserved bytes,
// then count entries of 12 bytes: offset and length in units of the alignment, flags, the
// resource's number with bit 15 set or the offset of its name in the table), ended by a
// type of 0.
struct NeResources {
  Bytes f;
  uint64_t table = 0;  // file offset of the resource table
  uint16_t shift = 0;

  bool open(uint64_t ne) {
    uint16_t rel;
    if (!f.u16(ne + 0x24, rel) || !f.u16(ne + rel, shift)) return false;
    table = ne + rel;
    return shift < 32;
  }
  // The type block of a numbered type: the offset of its first entry and its count, which is
  // believed only when its entries lie in the file.
  bool type_block(uint16_t type_id, uint64_t& first, uint16_t& count) const {
    uint64_t at = table + 2;
    for (int guard = 0; guard < 4096; ++guard) {
      uint16_t type;
      if (!f.u16(at, type) || type == 0 || !f.u16(at + 2, count)) return false;
      uint64_t span = static_cast<uint64_t>(count) * kNeNameInfo;
      if (type == (0x8000 | type_id)) {
        first = at + 8;
        return f.has(first, span);
      }
      at += 8 + span;
    }
    return false;
  }
  bool entry_data(uint64_t entry, std::string_view& out) const {
    uint16_t offset, length;
    if (!f.u16(entry, offset) || !f.u16(entry + 2, length)) return false;
    return f.slice(static_cast<uint64_t>(offset) << shift, static_cast<uint64_t>(length) << shift, out);
  }
  bool entry_has_id(uint64_t entry, uint16_t id) const {
    uint16_t rn;
    return f.u16(entry + 6, rn) && rn == (0x8000 | id);
  }
  bool image(uint16_t id, std::string_view& out) const {
    uint64_t first;
    uint16_t count;
    if (!type_block(kIconType, first, count)) return false;
    for (uint16_t i = 0; i < count; ++i) {
      uint64_t e = first + static_cast<uint64_t>(i) * kNeNameInfo;
      if (entry_has_id(e, id)) return entry_data(e, out);
    }
    return false;
  }
  bool group(uint64_t entry, std::vector<IconImageEntry>& images) const {
    std::string_view data;
    if (!entry_data(entry, data)) return false;
    return read_group(data, [this](uint16_t id, std::string_view& out) { return image(id, out); }, images);
  }
};

// ---- 32-bit executables

// The resource section: directories of 16 bytes (the counts of named and numbered entries
// at 12 and 14) followed by 8-byte entries (a name offset with bit 31 set or a number, then
// a subdirectory offset with bit 31 set or a data entry's offset, all relative to the
// section); three levels (type, name, language) lead to a data entry (the data's address in
// memory and its size).
struct PeResources {
  Bytes f;
  uint64_t pe = 0;
  uint64_t base = 0;  // file offset of the resource section's directory
  uint64_t sections = 0;
  uint16_t section_count = 0;

  // The file offset of an address in memory, through the section that holds it.
  bool file_offset(uint32_t rva, uint64_t& out) const {
    for (uint16_t i = 0; i < section_count && i < 96; ++i) {
      uint64_t s = sections + static_cast<uint64_t>(i) * 40;
      uint32_t vsize, va, raw_size, raw;
      if (!f.u32(s + 8, vsize) || !f.u32(s + 12, va) || !f.u32(s + 16, raw_size) || !f.u32(s + 20, raw)) return false;
      uint64_t span = std::max(vsize, raw_size);
      if (rva >= va && rva < static_cast<uint64_t>(va) + span) {
        out = static_cast<uint64_t>(raw) + (rva - va);
        return true;
      }
    }
    return false;
  }
  bool open(uint64_t at) {
    pe = at;
    uint16_t opt_size, magic;
    if (!f.u16(pe + 6, section_count) || !f.u16(pe + 20, opt_size) || !f.u16(pe + 24, magic)) return false;
    uint64_t opt = pe + 24;
    uint64_t dirs = opt + (magic == 0x20B ? 112 : 96);
    uint32_t rsrc_rva;
    if (!f.u32(dirs + 2 * 8, rsrc_rva) || rsrc_rva == 0) return false;
    sections = opt + opt_size;
    return file_offset(rsrc_rva, base);
  }
  // A directory's entries: the offset of the first and their number, believed only when the
  // entries lie in the file.
  bool directory(uint64_t dir, uint64_t& first, uint32_t& count) const {
    uint16_t named, ids;
    if (!f.u16(dir + 12, named) || !f.u16(dir + 14, ids)) return false;
    first = dir + 16;
    count = static_cast<uint32_t>(named) + ids;
    return f.has(first, static_cast<uint64_t>(count) * kPeDirEntry);
  }
  bool entry(uint64_t first, uint32_t k, uint32_t& name, uint32_t& target) const {
    uint64_t e = first + static_cast<uint64_t>(k) * kPeDirEntry;
    return f.u32(e, name) && f.u32(e + 4, target);
  }
  // The directory of a numbered resource type.
  bool type_directory(uint16_t type, uint64_t& dir) const {
    uint64_t first;
    uint32_t count;
    if (!directory(base, first, count)) return false;
    for (uint32_t k = 0; k < count; ++k) {
      uint32_t name, target;
      if (!entry(first, k, name, target)) return false;
      if (name == type && (target & 0x80000000u)) {
        dir = base + (target & 0x7FFFFFFFu);
        return true;
      }
    }
    return false;
  }
  // The data of a resource whose name-level entry points at `target`: the first language.
  bool data_of(uint32_t target, std::string_view& out) const {
    if (target & 0x80000000u) {
      uint64_t first;
      uint32_t count;
      if (!directory(base + (target & 0x7FFFFFFFu), first, count) || count == 0) return false;
      uint32_t name;
      if (!entry(first, 0, name, target) || (target & 0x80000000u)) return false;
    }
    uint32_t rva, size;
    uint64_t at;
    if (!f.u32(base + target, rva) || !f.u32(base + target + 4, size) || !file_offset(rva, at)) return false;
    return f.slice(at, size, out);
  }
  bool image(uint16_t id, std::string_view& out) const {
    uint64_t dir, first;
    uint32_t count;
    if (!type_directory(kIconType, dir) || !directory(dir, first, count)) return false;
    for (uint32_t k = 0; k < count; ++k) {
      uint32_t name, target;
      if (!entry(first, k, name, target)) return false;
      if (name == id) return data_of(target, out);
    }
    return false;
  }
  bool group(uint32_t target, std::vector<IconImageEntry>& images) const {
    std::string_view data;
    if (!data_of(target, data)) return false;
    return read_group(data, [this](uint16_t id, std::string_view& out) { return image(id, out); }, images);
  }
};

enum class Kind { None, Ico, Ne, Pe };

Kind kind_of(const Bytes& f, uint64_t& header) {
  if (is_ico(f)) return Kind::Ico;
  if (f.b.size() < 0x40 || f.b[0] != 'M' || f.b[1] != 'Z') return Kind::None;
  uint32_t lfanew;
  if (!f.u32(0x3C, lfanew) || !f.has(lfanew, 4)) return Kind::None;
  header = lfanew;
  if (f.b[lfanew] == 'N' && f.b[lfanew + 1] == 'E') return Kind::Ne;
  if (f.b.substr(lfanew, 4) == std::string_view("PE\0\0", 4)) return Kind::Pe;
  return Kind::None;
}

// Icon group `index` of a file.
bool find_group(std::string_view file, int index, std::vector<IconImageEntry>& images) {
  Bytes f{file};
  uint64_t header = 0;
  switch (kind_of(f, header)) {
    case Kind::Ico:
      return index == 0 && ico_images(f, images);
    case Kind::Ne: {
      NeResources ne{f};
      uint64_t first;
      uint16_t count;
      if (!ne.open(header) || !ne.type_block(kGroupIconType, first, count)) return false;
      if (index >= count) return false;
      return ne.group(first + static_cast<uint64_t>(index) * kNeNameInfo, images);
    }
    case Kind::Pe: {
      PeResources pe{f};
      uint64_t dir, first;
      uint32_t count;
      if (!pe.open(header) || !pe.type_directory(kGroupIconType, dir) || !pe.directory(dir, first, count)) return false;
      uint32_t name, target;
      if (static_cast<uint32_t>(index) >= count || !pe.entry(first, static_cast<uint32_t>(index), name, target))
        return false;
      return pe.group(target, images);
    }
    case Kind::None:
      break;
  }
  return false;
}

}  // namespace

int icon_group_count(std::string_view file) {
  Bytes f{file};
  uint64_t header = 0;
  switch (kind_of(f, header)) {
    case Kind::Ico: {
      uint16_t count;
      return f.u16(4, count) && count > 0 ? 1 : 0;
    }
    case Kind::Ne: {
      NeResources ne{f};
      uint64_t first;
      uint16_t count;
      return ne.open(header) && ne.type_block(kGroupIconType, first, count) ? count : 0;
    }
    case Kind::Pe: {
      PeResources pe{f};
      uint64_t dir, first;
      uint32_t count;
      return pe.open(header) && pe.type_directory(kGroupIconType, dir) && pe.directory(dir, first, count)
                 ? static_cast<int>(count)
                 : 0;
    }
    case Kind::None:
      break;
  }
  return 0;
}

bool icon_group_images(std::string_view file, int index, std::vector<IconImageEntry>& images) {
  images.clear();
  return index >= 0 && find_group(file, index, images);
}

int choose_icon_image(const std::vector<IconImageEntry>& images) {
  auto depth_rank = [](int bits) { return bits == 4 ? 0 : bits < 4 ? 4 - bits : 100 + bits; };
  int best = -1;
  long best_size = 0;
  int best_depth = 0;
  for (size_t i = 0; i < images.size(); ++i) {
    long size = std::labs(images[i].width - 32L) + std::labs(images[i].height - 32L);
    int depth = depth_rank(images[i].bits);
    if (best < 0 || size < best_size || (size == best_size && depth < best_depth)) {
      best = static_cast<int>(i);
      best_size = size;
      best_depth = depth;
    }
  }
  return best;
}

bool read_icon_source(const std::string& dos_name, std::string& bytes) {
  bytes.clear();
  dos::File f;
  uint32_t size = 0;
  if (f.open(dos_name, dos::kReadOnly | dos::kDenyNone) != 0 || f.size(&size) != 0) return false;
  size = std::min(size, kMaxFile);
  bytes.assign(size, '\0');
  uint32_t got = 0;
  if (f.read(bytes.data(), size, &got) != 0) {
    bytes.clear();
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace zintar::platform::user
