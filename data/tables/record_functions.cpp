// The table functions that work on the current table's records: moves, field reads and
// writes, seek, locate, write, delete, recall, pack and append.
#include "core/api.h"
#include "core/args.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/tables/db_error.h"
#include "data/tables/table_language.h"
#include "data/tables/table_units.h"
#include "data/tables/tables_state.h"
#include "functions/dispatch.h"

namespace zintar::data::tables {
namespace {

// The move words, compared with the upper-cased argument text.
struct MoveWord {
  const char* word;
  int32_t code;
};
constexpr MoveWord kMoveWords[] = {
    {"TOP", kFirst}, {"|<", kFirst}, {"BOTTOM", kLast}, {">|", kLast},
    {"NEXT", kNext}, {">", kNext},   {"PREV", kPrevious}, {"<", kPrevious},
};

void fn_move() {
  core::read_param(')', core::kAny);
  Text word = upper(core::registers().s);
  int32_t n = core::registers().l;
  for (const MoveWord& m : kMoveWords)
    if (word == Text(m.word)) n = m.code;
  Table& t = current_table();
  db_clear();
  go_to(t, n);
  result_long(t.current);
  report_db_warning();
}

void fn_field_by_name() {
  Text name = core::read_string(')', core::kWantString);
  db_clear();
  Text s = get_field(current_table(), name);
  result_text(s);
  report_db_warning();
}

void fn_field_by_number() {
  core::read_param(')', core::kWantNumber);
  int n = core::registers().i;
  db_clear();
  Text s = get_field(current_table(), n);
  result_text(s);
  report_db_warning();
}

// @DBSEEK(key,mode): searches the controlling index, exact when mode is not 0. Found: the
// record becomes the current one. Not found: the record pointer and the index position stay
// where they were.
void fn_seek() {
  Text key = core::read_string(',', core::kWantString);
  core::read_param(')', core::kWantNumber);
  bool exact = core::registers().i != 0;
  Table& t = current_table();
  db_clear();
  int32_t found = 0;
  if (t.index_active && !t.indexes.empty()) {
    NdxIndex& idx = t.indexes[0]->file;
    NdxIndex::Position before = idx.save();
    uint8_t k[kMaxKeyLength + 8];
    int L = idx.search_key(key, exact, k);
    int32_t r = L < 0 ? 0 : idx.search(k, L);
    if (r > 0) {
      go_to(t, r);
      if (!db_failed() && t.current == r) found = r;
    }
    if (found == 0) idx.restore(before);
  }
  t.found = found != 0;
  result_long(found);
  db_clear();
}

// @DBLOCATE(field,text): from the current record on, the first record whose field holds the
// text (letter case ignored); 0 when the end of the table came first.
void fn_locate() {
  Text field = core::read_string(',', core::kWantString);
  Text text = upper(core::read_string(')', core::kWantString));
  Table& t = current_table();
  db_clear();
  int32_t found = 0;
  for (;;) {
    Text value = upper(get_field(t, field));
    if (!text.empty() && value.view().find(text.view()) != std::string_view::npos) {
      found = t.current;
      break;
    }
    int32_t before = t.current;
    go_to(t, kNext);
    if (t.end_reached || (db_failed() && t.current == before)) break;
  }
  result_long(found);
  db_clear();
}

void fn_set_by_name() {
  Text name = core::read_string(',', core::kWantString);
  Text value = core::read_string(')', core::kWantString);
  db_clear();
  put_field(current_table(), name, value);
  result_long(1);
  report_db_warning();
}

void fn_set_by_number() {
  core::read_param(',', core::kWantNumber);
  int n = core::registers().i;
  Text value = core::read_string(')', core::kWantString);
  db_clear();
  put_field(current_table(), n, value);
  result_long(1);
  report_db_warning();
}

void fn_write() {
  core::read_param(')', core::kWantNumber);
  int32_t n = core::registers().l;
  Table& t = current_table();
  db_clear();
  write_record(t, n == 0 ? t.current : n);
  result_long(t.current);
  report_db_warning();
}

void fn_delete() {
  Table& t = current_table();
  db_clear();
  delete_record(t);
  result_long(t.current);
  report_db_warning();
}

void fn_recall() {
  Table& t = current_table();
  db_clear();
  recall_record(t);
  result_long(t.current);
  report_db_warning();
}

void fn_pack() {
  Table& t = current_table();
  db_clear();
  pack_table(t);
  result_long(t.record_count);
  report_db_warning();
}

// @DBAPPEND(): the record buffer becomes a new record, then the buffer is blanked. A failed
// append is reported like every other failed write.
void fn_append() {
  Table& t = current_table();
  db_clear();
  append_record(t);
  if (!t.record.empty()) blank_record(t);
  result_long(t.current);
  report_db_warning();
}

}  // namespace

void register_record_functions() {
  functions::register_function(fn::DBGO, fn_move);
  functions::register_function(fn::DBFIELD_S, fn_field_by_name);
  functions::register_function(fn::DBFIELDN_S, fn_field_by_number);
  functions::register_function(fn::DBSEEK, fn_seek);
  functions::register_function(fn::DBLOCATE, fn_locate);
  functions::register_function(fn::DBSET, fn_set_by_name);
  functions::register_function(fn::DBSETN, fn_set_by_number);
  functions::register_function(fn::DBWRITE, fn_write);
  functions::register_function(fn::DBDELETE, fn_delete);
  functions::register_function(fn::DBRECALL, fn_recall);
  functions::register_function(fn::DBPACK, fn_pack);
  functions::register_function(fn::DBAPPEND, fn_append);
}

}  // namespace zintar::data::tables
