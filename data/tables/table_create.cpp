/*
 * Turns a text file of field definitions into an empty dBase III data file, with a new memo file
 * beside it when a field of type M occurs. create_table gets the lines from read_lines, lets
 * parse_definition check them and settle each type and width, and lays out the complete header in
 * memory. The disk is touched only after that, so a bad definition cannot empty an existing table.
 * Failures go into the dB error and come back as false.
 */
#include "data/tables/table_create.h"

#include <memory>

#include "data/tables/cached_file.h"
#include "data/tables/db_error.h"
#include "data/tables/dbf_format.h"
#include "data/tables/dbt_format.h"
#include "data/tables/table.h"
#include "data/tables/table_file.h"

namespace zintar::data::tables {
namespace {

constexpr uint64_t kMaxDefinitionFile = 1 << 20;

// A decimal number of 0..max written with digits only; -1 otherwise.
int small_number(const Text& t, int max) {
  // The limit of five characters keeps v at 99999 or less, so the sum cannot overflow before it is
  // compared with max. "00008" gives 8; "-1", "8.0" and an empty text give -1.
  if (t.empty() || t.size() > 5) return -1;
  int v = 0;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
    v = v * 10 + (t[i] - '0');
  }
  return v <= max ? v : -1;
}

// The text before the next ";" (or the rest), trimmed; the position moves past the ";".
Text part(const Text& line, int& at, bool rest) {
  // For "KUNDENNR; N; 8; 0" the position goes 0, 9, 12, 15, 17. Once it stands at the end, further
  // calls give empty texts, so missing parts need no check here. With rest set a ";" is ordinary
  // text.
  int start = at, n = line.size();
  while (at < n && (rest || line[at] != ';')) ++at;
  Text p = trim(line.sub(start, at - start));
  if (at < n) ++at;
  return p;
}

bool read_lines(const Text& file, std::vector<Text>& lines) {
  std::unique_ptr<TableFile> f;
  if (file_service().open(file, kReadOnly, f) != kDosOk) return false;
  uint64_t size = 0;
  f->size(size);
  if (size > kMaxDefinitionFile) size = kMaxDefinitionFile;
  std::string bytes(size, '\0');
  size_t got = 0;
  if (f->read_at(0, bytes.data(), bytes.size(), got) != kDosOk) return false;
  bytes.resize(got);
  // Byte 1A hex ends a DOS text file; what follows it is not taken as definitions.
  size_t eof = bytes.find('\x1a');
  if (eof != std::string::npos) bytes.resize(eof);
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Lines may end in CR LF or in LF alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.emplace_back(line);  // cut to 255 characters
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // Blank lines at the end of the file are no fields.
  while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
  return true;
}

}  // namespace

bool parse_definition(const std::vector<Text>& lines, std::vector<FieldDefinition>& out) {
  out.clear();
  // Counting starts at 1 because each record begins with its deletion flag: fields of 8 and 20
  // bytes make a record of 29.
  int record_length = 1;
  for (const Text& line : lines) {
    int at = 0;
    FieldDefinition d;
    // The name is cut to ten characters before the comparison below, so KUNDENNUMMER1 and
    // KUNDENNUMMER2 both become KUNDENNUMM and the second is refused as repeated.
    Text name = upper(part(line, at, false)).sub(0, 10);
    Text type = part(line, at, false);
    Text length = part(line, at, false);
    Text decimals = part(line, at, true);
    // A blank line between two fields ends up here as well and fails the whole definition;
    // read_lines drops blank lines only at the end.
    if (name.empty()) {
      db_set(kDbNoFieldName, line);
      return false;
    }
    for (const FieldDefinition& e : out) {
      if (e.name == name) {
        db_set(kDbRepeatedName, name);
        return false;
      }
    }
    d.name = name;
    // Only the first letter counts, in either case: "numeric" is N. A missing or unknown type
    // becomes C.
    uint8_t ty = type.empty() ? 'C' : ansi_upper(type[0]);
    d.type = (ty == 'C' || ty == 'D' || ty == 'L' || ty == 'M' || ty == 'N') ? ty : 'C';
    // D, L and M have fixed widths, and a length written for them is ignored. For C and N a
    // missing or malformed length becomes -1, which the test below rejects together with 0.
    switch (d.type) {
      case 'D': d.length = 8; break;
      case 'L': d.length = 1; break;
      case 'M': d.length = 10; break;
      default: d.length = small_number(length, 255); break;
    }
    // A record must fit the data file's cache, and a table holds at most 128 fields.
    if (d.length < 1 || record_length + d.length > kMaxRecordLength ||
        out.size() >= static_cast<size_t>(kMaxFields)) {
      db_set(kDbBadLength, length);
      return false;
    }
    if (d.type == 'N') {
      // An N field must state its decimals, even when they are 0, since an empty part gives -1.
      // For the other types the part is not looked at.
      d.decimals = small_number(decimals, d.length);
      if (d.decimals < 0) {
        db_set(kDbBadDecimals, decimals);
        return false;
      }
    }
    record_length += d.length;
    out.push_back(d);
  }
  return true;
}

bool create_table(const Text& table_name, const Text& definition_file) {
  std::vector<Text> lines;
  if (!read_lines(definition_file, lines)) {
    db_set(kDbNoDefinitionFile, definition_file);
    return false;
  }
  std::vector<FieldDefinition> defs;
  if (!parse_definition(lines, defs)) return false;
  if (defs.empty()) {
    db_set(kDbNoFieldName, definition_file);
    return false;
  }
  bool memo = false;
  int record_length = 1;
  for (const FieldDefinition& d : defs) {
    memo = memo || d.type == 'M';
    record_length += d.length;
  }
  int n = static_cast<int>(defs.size());
  // The fill with zeros also sets the record count at offset 4, which is right for a new table.
  std::vector<uint8_t> bytes(32 + 32 * static_cast<size_t>(n) + 2, 0);
  bytes[0] = memo ? kVersionMemo : kVersionPlain;
  today(bytes.data() + 1);
  // The header length covers the 32 fixed bytes, 32 per field and the end mark of the descriptors,
  // but not the end-of-file byte after it. Three fields give 129, while 130 bytes are written; the
  // first record will start at offset 129, where the end-of-file byte stands now.
  put16(bytes.data() + 8, static_cast<uint32_t>(32 * n + 33));
  put16(bytes.data() + 10, static_cast<uint32_t>(record_length));
  for (int i = 0; i < n; ++i) {
    const FieldDefinition& d = defs[static_cast<size_t>(i)];
    encode_field(bytes.data() + 32 + 32 * i, d.name, d.type, static_cast<uint8_t>(d.length),
                 static_cast<uint8_t>(d.decimals));
  }
  bytes[32 + 32 * static_cast<size_t>(n)] = kDescriptorEnd;
  bytes[32 + 32 * static_cast<size_t>(n) + 1] = kEndOfFile;
  Text data_name, memo_name;
  table_file_names(table_name, data_name, memo_name);
  CachedFile f;
  f.bind(data_name);
  bool ok = f.create(kDataCache) && f.write(0, bytes.data(), bytes.size());
  f.close();
  // The memo file is created only once the data file is written, so a failure there leaves an
  // existing memo file as it was.
  if (ok && memo) {
    CachedFile m;
    m.bind(memo_name);
    ok = m.create(kMemoCache) && write_new_memo_file(m);
    m.close();
  }
  // A dB error still pending from before the call also makes the result false, so callers clear it
  // first, as cmd_create_table does.
  return ok && !db_failed();
}

}  // namespace zintar::data::tables
