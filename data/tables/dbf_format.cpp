/*
 * Turns descriptor bytes into Field entries, builds descriptors for new files, and formats or
 * supplies the header's three-byte date.
 */
#include "data/tables/dbf_format.h"

#include <cstring>
#include <ctime>

namespace zintar::data::tables {

// A false return can leave fields already decoded in out.
bool decode_fields(const uint8_t* area, size_t n, uint16_t record_length, std::vector<Field>& out) {
  out.clear();
  // Runs ahead by each length: fields of 10 and 5 bytes get offsets 1 and 11, and the final 16
  // must equal record_length.
  uint32_t offset = 1;
  for (size_t at = 0; at + 32 <= n; at += 32) {
    const uint8_t* d = area + at;
    if (d[0] == kDescriptorEnd) break;  // some writers leave room after the last descriptor
    if (out.size() >= static_cast<size_t>(kMaxFields)) return false;
    Field f;
    std::memcpy(f.desc, d, 32);
    int len = 0;
    while (len < 11 && d[len] != 0) ++len;
    while (len > 0 && d[len - 1] == ' ') --len;
    f.name.assign(d, len);
    f.type = d[11];
    f.length = d[16];
    f.decimals = d[17];
    if (f.length == 0) return false;
    // Fits 16 bits, because the loop returns before offset can pass kMaxRecordLength.
    f.offset = static_cast<uint16_t>(offset);
    put32(f.desc + 12, offset);
    offset += f.length;
    if (offset > static_cast<uint32_t>(kMaxRecordLength)) return false;
    out.push_back(f);
  }
  return !out.empty() && offset == record_length;
}

void encode_field(uint8_t out[32], const Text& name, uint8_t type, uint8_t length, uint8_t decimals) {
  std::memset(out, 0, 32);
  // Ten bytes at most, so the zeroed eleventh always ends the name.
  int n = name.size() < 10 ? name.size() : 10;
  std::memcpy(out, name.data(), static_cast<size_t>(n));
  out[11] = type;
  out[16] = length;
  out[17] = decimals;
}

namespace {
void two_digits(Text& t, int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  t.append(buf);
}
}  // namespace

// Year 105, month 3, day 7 give 07.03.05. A day or month byte above 99 takes three digits, so the
// result is cut to 8 characters.
Text update_date_text(uint8_t year, uint8_t month, uint8_t day) {
  Text t;
  two_digits(t, day);
  t.append(".");
  two_digits(t, month);
  t.append(".");
  two_digits(t, year % 100);
  return t.sub(0, 8);
}

void today(uint8_t out[3]) {
  // Every append stamps the header: the calendar is looked up once per second.
  static std::time_t last = -1;
  static uint8_t date[3];
  std::time_t now = std::time(nullptr);
  // last starts at -1, so the first call fills date.
  if (now != last) {
    std::tm tm{};
    localtime_r(&now, &tm);
    date[0] = static_cast<uint8_t>(tm.tm_year);
    date[1] = static_cast<uint8_t>(tm.tm_mon + 1);
    date[2] = static_cast<uint8_t>(tm.tm_mday);
    last = now;
  }
  std::memcpy(out, date, 3);
}

}  // namespace zintar::data::tables
