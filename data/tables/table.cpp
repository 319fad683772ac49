/*
 * Opens dBase III tables, moves among their records, and reads, changes and writes fields.
 * open_table only checks the header and fills the Table; start_work must then open the data file
 * before records can be read or written. go_to brings one record into t.record, where get_field
 * and put_field work in memory, and write_record sends that buffer to the file and hands the
 * change to the indexes. t.state goes from 0 (no work started) through 1 (files open) to 2
 * (something written), which makes close_table renew the header.
 */
#include "data/tables/table.h"

#include <algorithm>
#include <cstring>

#include "core/numtext.h"
#include "data/tables/db_error.h"
#include "data/tables/pack_journal.h"
#include "data/tables/table_indexes.h"

namespace zintar::data::tables {
namespace {

Text decimal(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  return Text(buf);
}

void reset_last(Table& t) {
  t.last.type = " ";
  t.last.decimals = 0;
  t.last.length = 0;
  t.last.number = 0;
  t.last.name.clear();
}

// The shortcut goes by field number alone, so it holds only while t.fields stays the same.
// reset_last sets number 0, which no valid field has, so the next read fills everything again.
void set_last(Table& t, int n) {
  // Reading the same field again leaves the values as they are.
  if (t.last.number == n && t.last.type.size() == 1) return;
  const Field& f = t.fields[static_cast<size_t>(n - 1)];
  t.last.type.clear();
  t.last.type.push_back(f.type);
  t.last.decimals = f.decimals;
  t.last.length = f.length;
  t.last.number = static_cast<int16_t>(n);
  t.last.name = f.name;
}

// Records count from 1: with a 97-byte header and 20-byte records, record 3 starts at 137. For
// record_count + 1 this is the place of the end marker.
uint64_t record_pos(const Table& t, int32_t n) {
  return t.header_length + static_cast<uint64_t>(n - 1) * t.record_length;
}

void not_dbase(const Text& file_name) {
  Text detail = file_name;
  detail.append(" ist keine dBase III-Datei");
  db_set(kDbNotDbase, detail.sub(0, 80));
}

}  // namespace

void table_file_names(const Text& table_name, Text& data, Text& memo) {
  int n = table_name.size();
  int base_start = 0;
  for (int i = 0; i < n; ++i)
    if (table_name[i] == '\\' || table_name[i] == '/' || table_name[i] == ':') base_start = i + 1;
  int dot = -1;
  for (int i = base_start; i < n; ++i)
    if (table_name[i] == '.') dot = i;
  if (dot < 0) {
    data = table_name;
    data.append(".DBF");
    memo = table_name;
    memo.append(".DBT");
  } else {
    data = table_name;
    memo = table_name.sub(0, dot);
    memo.append(".DBT");
  }
}

bool open_table(Table& t, const Text& table_name) {
  release_table(t);
  Text data_name, memo_name;
  table_file_names(table_name, data_name, memo_name);
  // A journal that names files other than the table's own makes the table damaged; a rename
  // that cannot be made leaves the table to work on with what is in place.
  if (recover_pack(data_name) == PackRecovery::kDamaged) return false;
  // Opened only after recover_pack, whose renames may put another data file under this name.
  CachedFile f;
  f.bind(data_name);
  if (!f.open(file_mode(), kHeaderCache)) return false;
  uint8_t h[32];
  uint64_t size = f.size();
  if (f.read(0, h, 32) < 32 || (h[0] != kVersionPlain && h[0] != kVersionMemo)) {
    not_dbase(f.name());
    return false;
  }
  uint32_t count = get32(h + 4);
  uint16_t hl = get16(h + 8), rl = get16(h + 10);
  std::vector<Field> fields;
  std::vector<uint8_t> area;
  // 65 bytes are the 32-byte header, one 32-byte field descriptor and the terminator. The count
  // must fit an int32_t, and the records are measured in 64 bits so that a large count cannot wrap
  // past the size check.
  bool ok = hl >= 65 && hl <= size && rl >= 2 && count <= 0x7FFFFFFFu &&
            hl + static_cast<uint64_t>(count) * rl <= size;
  if (ok) {
    // The descriptors without the header and the terminator byte: a header length of 97 leaves 64
    // bytes, two fields.
    area.resize(hl - 33u);
    ok = f.read(32, area.data(), area.size()) == area.size() && decode_fields(area.data(), area.size(), rl, fields);
  }
  if (!ok) {
    not_dbase(f.name());
    return false;
  }
  f.close();
  t.name = data_name;
  t.memo_name = memo_name;
  std::memcpy(t.header, h, 32);
  t.has_memo = h[0] == kVersionMemo;
  t.update_date = update_date_text(h[1], h[2], h[3]);
  t.record_count = static_cast<int32_t>(count);
  t.header_length = hl;
  t.record_length = rl;
  t.fields = std::move(fields);
  t.field_count = static_cast<uint16_t>(t.fields.size());
  t.record.assign(rl, ' ');
  t.state = 0;
  t.index_active = false;
  t.data.bind(data_name);
  if (t.has_memo) t.memo.bind(memo_name);
  return true;
}

bool start_work(Table& t) {
  if (t.state != 0) return true;
  if (t.name.empty()) return false;
  // The header's date and record count change with every append: they are changed in place.
  t.data.set_mapped(32);
  if (!t.data.open(file_mode(), kWorkBlock, kWorkBlocks)) return false;
  t.state = 1;
  // Record 0 stands before the first one: without an index, kNext leads to record 1, and
  // delete_record and recall_record do nothing.
  t.current = 0;
  blank_record(t);
  if (t.has_memo) t.memo.open(file_mode(), kMemoCache);
  return true;
}

void close_table(Table& t) {
  if (t.state == 0) return;
  // Rewrites the version, date and count, then the end marker right after the last record. This
  // needs the data file still open, so it comes before the closing.
  if (t.state == 2 && t.data.is_open()) {
    today(t.header + 1);
    put32(t.header + 4, static_cast<uint32_t>(t.record_count));
    uint8_t eof = kEndOfFile;
    if (t.data.write(0, t.header, 8)) t.data.write(record_pos(t, t.record_count + 1), &eof, 1);
  }
  t.data.close();
  t.memo.close();
  close_indexes(t);
  t.state = 0;
}

void release_table(Table& t) {
  // Must come first: the assignment below wipes the state and count that close_table needs.
  close_table(t);
  t = Table{};
}

bool read_record(Table& t, int32_t n, uint8_t* out) {
  if (n >= 1 && n <= t.record_count && t.data.read(record_pos(t, n), out, t.record_length) == t.record_length)
    return true;
  Text detail = "Datensatz ";
  detail.append(decimal(n));
  detail.append(" nicht in der Datei ");
  detail.append(t.data.name());
  db_set(kDbRecordNotInFile, detail.sub(0, 80));
  return false;
}

void go_to(Table& t, int32_t n) {
  if (t.record_count == 0) {
    t.end_reached = true;
    return;
  }
  t.end_reached = false;
  std::vector<uint8_t>& buf = t.spare;
  // write_record leaves this buffer one byte longer, and after the swap its size is the size of
  // t.record. Reading here first keeps the current record intact when the read fails.
  buf.resize(t.record_length);
  if (t.index_active && !t.indexes.empty()) {
    NdxIndex& idx = t.indexes[0]->file;
    if (n < 0) {
      // The fault count shows whether this very move failed, whatever dB error was set earlier. At
      // the end or after a fault the current record stays.
      uint32_t faults = idx.faults();
      int32_t r = idx.move(n);
      if (idx.end() || idx.faults() != faults) {
        t.end_reached = idx.end();
        return;
      }
      n = r;
    } else if (n >= 1 && n <= t.record_count) {
      // Position the index on record n; a record without an entry is not read. Its key only
      // leads the way there: a numeric field that holds no number is filed under 0, and a
      // move reports nothing about it.
      if (!read_record(t, n, buf.data())) return;
      // An index already on this entry, as after a seek, needs no new search.
      if (!(idx.at_entry() && idx.current_record() == n)) {
        Text key = key_text(t.fields, t.indexes[0]->terms, buf.data());
        uint8_t k[kMaxKeyLength + 8];
        idx.record_key(key, k, false);
        if (!idx.position_on(n, k)) return;
      }
      t.record.swap(buf);
      t.current = n;
      t.deleted = t.record[0] == '*';
      return;
    }
  } else if (n == kNext) {
    if (t.current + 1 > t.record_count) {
      t.end_reached = true;
      return;
    }
    n = t.current + 1;
  } else if (n == kPrevious) {
    // Stops at record 1 without setting end_reached; from record 1 it reads record 1 again.
    n = std::max(t.current - 1, 1);
  } else if (n == kFirst) {
    n = 1;
  } else if (n == kLast) {
    n = t.record_count;
  }
  if (!read_record(t, n, buf.data())) return;
  t.record.swap(buf);
  t.current = n;
  t.deleted = t.record[0] == '*';
}

Text get_field(Table& t, int n) {
  // One result object on every path, so that it is built in the caller's place.
  Text r;
  if (n < 1 || n > t.field_count) {
    db_set(kDbBadFieldNumberToRead, decimal(n));
    reset_last(t);
    return r;
  }
  const Field& f = t.fields[static_cast<size_t>(n - 1)];
  set_last(t, n);
  // Field texts are short: eight bytes at a time, the last eight overlapping, instead of a
  // general copy.
  const uint8_t* src = t.record.data() + f.offset;
  // The bytes go in before resize sets the length, so data() must already have room for the whole
  // field.
  uint8_t* dst = r.data();
  size_t len = f.length;
  if (len >= 8) {
    // For length 11 the loop copies bytes 0 to 7 and the last copy bytes 3 to 10.
    for (size_t i = 0; i + 8 <= len; i += 8) std::memcpy(dst + i, src + i, 8);
    std::memcpy(dst + len - 8, src + len - 8, 8);
  } else {
    for (size_t i = 0; i < len; ++i) dst[i] = src[i];
  }
  r.resize(static_cast<int>(len));
  return r;
}

Text get_field(Table& t, const Text& name) {
  int i = find_field(t.fields, name);
  if (i < 0) {
    db_set(kDbNoFieldToRead, name);
    reset_last(t);
    return Text();
  }
  return get_field(t, i + 1);
}

// Changes only the record buffer; the file keeps the old value until write_record. Text longer
// than the field is cut, shorter text is padded with blanks, which also clears the rest of the
// former value.
bool put_field(Table& t, int n, const Text& text) {
  if (n < 1 || n > t.field_count) {
    db_set(kDbBadFieldNumberToWrite, decimal(n));
    reset_last(t);
    return false;
  }
  const Field& f = t.fields[static_cast<size_t>(n - 1)];
  uint8_t* p = t.record.data() + f.offset;
  std::memset(p, ' ', f.length);
  std::memcpy(p, text.data(), std::min<size_t>(static_cast<size_t>(text.size()), f.length));
  set_last(t, n);
  return true;
}

bool put_field(Table& t, const Text& name, const Text& text) {
  int i = find_field(t.fields, name);
  if (i < 0) {
    db_set(kDbNoFieldToWrite, name);
    reset_last(t);
    return false;
  }
  return put_field(t, i + 1, text);
}

double numeric_field_value(Table& t, int n) {
  Text s = get_field(t, n);
  int len = s.size();
  while (len > 0 && s[len - 1] == ' ') --len;
  s.resize(len);
  // A blank field counts as 0 without an error of its own; a bad field number also ends here, with
  // the error from get_field.
  if (s.empty()) return 0;
  double v = 0;
  if (!core::text_to_float(s, v)) {
    Text detail = "Kein numerischer Wert in NumberGetN - ";
    detail.append(s);
    db_set(kDbNotNumeric, detail);
    return 0;
  }
  return v;
}

bool put_numeric_field(Table& t, int n, double value) {
  if (n > t.field_count) {
    db_set(kDbFieldNumberTooBig, "Feldnummer zu groß");
    return false;
  }
  // Passed on with an empty text just to get put_field's error for a bad number.
  if (n < 1) return put_field(t, n, Text());
  const Field& f = t.fields[static_cast<size_t>(n - 1)];
  return put_field(t, n, core::float_to_text(value, f.length, f.decimals));
}

void blank_record(Table& t) { std::fill(t.record.begin(), t.record.end(), ' '); }

bool write_record(Table& t, int32_t n) {
  if (!t.data.is_open()) {
    db_set(kDosNotOpen, t.name);
    return false;
  }
  // With 10 records, 0, 11 and 50 all append record 11, so no gap can arise.
  bool append = n <= 0 || n > t.record_count;
  std::vector<uint8_t> old;
  if (append) {
    n = t.record_count + 1;
    // The record and the end marker first, then the count: a run that stops in between
    // leaves the table as it was before the append.
    std::vector<uint8_t>& bytes = t.spare;
    bytes.assign(t.record.begin(), t.record.end());
    bytes.push_back(kEndOfFile);
    if (!t.data.write(record_pos(t, n), bytes.data(), bytes.size())) return false;
    // Three date bytes and the four-byte count, written at offset 1 behind the version byte. The
    // copies in memory follow only once the file has them.
    uint8_t h[7];
    today(h);
    put32(h + 3, static_cast<uint32_t>(n));
    if (!t.data.write(1, h, sizeof h)) return false;
    std::memcpy(t.header + 1, h, sizeof h);
    t.record_count = n;
  } else {
    if (!t.indexes.empty()) {
      // The old bytes must be fetched before the write replaces them; update_indexes receives
      // them, or null for an append.
      old.resize(t.record_length);
      if (!read_record(t, n, old.data())) return false;
    }
    if (!t.data.write(record_pos(t, n), t.record.data(), t.record.size())) return false;
  }
  t.current = n;
  t.state = 2;
  t.deleted = t.record[0] == '*';
  // The record is already stored here, so a false from the indexes does not mean that the data was
  // not written.
  if (!t.indexes.empty()) return update_indexes(t, n, append ? nullptr : old.data());
  return true;
}

bool delete_record(Table& t) {
  // Without a current record there is nothing to mark: writing would append a record.
  if (t.current < 1) return true;
  // The mark is the record's first byte, and the whole buffer is written with it, including field
  // changes not yet saved. The record keeps its place and still counts.
  t.record[0] = '*';
  t.deleted = true;
  return write_record(t, t.current);
}

bool recall_record(Table& t) {
  if (t.current < 1) return true;
  t.record[0] = ' ';
  t.deleted = false;
  return write_record(t, t.current);
}

}  // namespace zintar::data::tables
