// A table context: one open dBase III table with its data file, memo file and index list,
// and the record-level operations of the engine. Failures set the dB error.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text.h"
#include "data/tables/cached_file.h"
#include "data/tables/dbf_format.h"
#include "data/tables/index_key.h"
#include "data/tables/ndx_index.h"

namespace zintar::data::tables {

constexpr int kMaxIndexes = 16;
constexpr size_t kHeaderCache = 8192;
constexpr size_t kDataCache = 4096;
constexpr size_t kMemoCache = 2048;
// The data file of a table in work keeps up to 64 MiB in blocks of 64 KiB: scans and lookups
// over a table of that size read each block from the file once.
constexpr size_t kWorkBlock = 65536;
constexpr size_t kWorkBlocks = 1024;

// Move codes of go_to besides record numbers.
enum Move : int32_t { kNext = -1, kPrevious = -2, kFirst = -3, kLast = -4 };

struct TableIndex {
  NdxIndex file;
  std::vector<KeyTerm> terms;
};

struct LastField {
  Text type;  // one letter; blank after a failed access, empty before any
  int16_t decimals = 0;
  int16_t length = 0;
  int16_t number = 0;
  Text name;
};

struct Table {
  Text name;  // the data file's name; empty while the slot is free
  Text memo_name;
  CachedFile data;
  CachedFile memo;
  uint8_t header[32] = {};
  uint8_t state = 0;  // 0 not open for work, 1 open, 2 open and changed
  bool has_memo = false;
  Text update_date;
  int32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
  uint16_t field_count = 0;
  std::vector<Field> fields;
  int32_t current = 0;
  std::vector<uint8_t> record;  // deletion flag first
  std::vector<uint8_t> spare;   // a second record buffer: a record is read into it, then swapped in
  bool deleted = false;
  bool end_reached = false;
  bool found = false;
  std::vector<std::unique_ptr<TableIndex>> indexes;  // the first is the controlling index
  bool index_active = false;
  LastField last;
};

// The data and memo file names of a table name: without an extension NAME.DBF and NAME.DBT,
// with one the name itself and NAME.DBT.
void table_file_names(const Text& table_name, Text& data, Text& memo);

// Reads the structure of a table into t (files closed again, state 0).
bool open_table(Table& t, const Text& table_name);
// Opens the files for work: state 1, no current record, a blank record buffer.
bool start_work(Table& t);
// Writes a changed header, closes the files and the indexes; the name stays.
void close_table(Table& t);
// Resets a context to the free state, closing what is open.
void release_table(Table& t);

// n >= 1: record n; or one of the Move codes.
void go_to(Table& t, int32_t n);

Text get_field(Table& t, int n);
Text get_field(Table& t, const Text& name);
bool put_field(Table& t, int n, const Text& text);
bool put_field(Table& t, const Text& name, const Text& text);
double numeric_field_value(Table& t, int n);
bool put_numeric_field(Table& t, int n, double value);

// Writes the record buffer as record n; n <= 0 or above the record count appends. Every open
// index follows.
bool write_record(Table& t, int32_t n);
inline bool append_record(Table& t) { return write_record(t, 0); }
void blank_record(Table& t);
bool delete_record(Table& t);
bool recall_record(Table& t);
// Removes the deleted records and the memo texts no record refers to.
bool pack_table(Table& t);

// Reads record n into a buffer of record_length bytes without touching the context's
// position. False and dB error 100 when it is not in the file.
bool read_record(Table& t, int32_t n, uint8_t* out);

}  // namespace zintar::data::tables
