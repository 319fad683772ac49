// The data file (.DBF) layout: a 32-byte header, 32-byte field descriptors ended by 0x0D,
// then fixed-length records (a deletion flag byte and the fields as text), then 0x1A.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace zintar::data::tables {

constexpr uint8_t kVersionPlain = 0x03;
constexpr uint8_t kVersionMemo = 0x83;
constexpr int kMaxFields = 128;
constexpr int kMaxRecordLength = 4096;
constexpr uint8_t kDescriptorEnd = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;

struct Field {
  uint8_t desc[32] = {};  // as read; bytes 12-15 hold the field's offset inside the record
  Text name;              // name bytes up to the first NUL, trailing blanks removed
  uint8_t type = 'C';
  uint16_t offset = 0;    // the first field is at 1, after the deletion flag
  uint8_t length = 0;
  uint8_t decimals = 0;
};

inline uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The fields of a descriptor area of `n` bytes, with their offsets; false when the area does
// not describe records of `record_length` bytes (no field, a field of length 0, more than
// kMaxFields fields, lengths that do not add up).
bool decode_fields(const uint8_t* area, size_t n, uint16_t record_length, std::vector<Field>& out);

// A field descriptor as written to a new file: name NUL-padded, type, length, decimals.
void encode_field(uint8_t out[32], const Text& name, uint8_t type, uint8_t length, uint8_t decimals);

// "DD.MM.YY" from the header's year (since 1900), month and day bytes. The year is written
// with its last two digits, so 105 (2005) reads 05.
Text update_date_text(uint8_t year, uint8_t month, uint8_t day);

// Today's date as header bytes: year - 1900, month, day.
void today(uint8_t out[3]);

}  // namespace zintar::data::tables
