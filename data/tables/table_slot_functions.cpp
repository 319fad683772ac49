// The table functions that choose a table: open, select, close, and set index files.
#include "core/args.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/tables/db_error.h"
#include "data/tables/table_indexes.h"
#include "data/tables/table_language.h"
#include "data/tables/table_units.h"
#include "data/tables/tables_state.h"
#include "functions/dispatch.h"

namespace zintar::data::tables {
namespace {

// @DBOPEN(#n,name): opens the table into slot n (closing what the slot held), starts work
// and moves to the first record. A table that cannot be opened is an error.
void fn_open() {
  int n = read_table_number(',', false);
  if (n < 0) return;
  Text name = core::read_string(')', core::kWantFileName);
  g_tables.current = n;
  Table& t = current_table();
  db_clear();
  if (!open_table(t, name)) {
    result_long(0);
    report_db_error();
    return;
  }
  if (start_work(t)) go_to(t, kFirst);
  result_long(t.record_count);
  report_db_warning();
}

void fn_select() {
  int n = read_table_number(')', true);
  if (n < 0) return;
  g_tables.current = n;
  result_long(current_table().record_count);
}

void fn_close() {
  int n = read_table_number(')', true);
  if (n < 0) return;
  g_tables.current = n;
  Table& t = current_table();
  db_clear();
  close_table(t);
  result_long(t.record_count);
  report_db_warning();
}

// @DBINDEX(names): the first record (in the order in force before), then the new index
// list; 1 when that went without a dB error, else 0. Nothing is shown.
void fn_index() {
  Text names = core::read_string(')', core::kWantFileName);
  Table& t = current_table();
  db_clear();
  go_to(t, kFirst);
  open_index_list(t, names);
  result_long(db_failed() ? 0 : 1);
  db_clear();
}

}  // namespace

void register_slot_functions() {
  functions::register_function(fn::DBOPEN, fn_open);
  functions::register_function(fn::DBSELECT, fn_select);
  functions::register_function(fn::DBCLOSE, fn_close);
  functions::register_function(fn::DBINDEX, fn_index);
}

}  // namespace zintar::data::tables
