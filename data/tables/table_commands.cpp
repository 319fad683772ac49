// The two table commands: create a table from a definition file, create an index.
#include "core/args.h"
#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/tables/db_error.h"
#include "data/tables/table_create.h"
#include "data/tables/table_indexes.h"
#include "data/tables/table_language.h"
#include "data/tables/table_units.h"
#include "data/tables/tables_state.h"

namespace zintar::data::tables {
namespace {

// CREATETABLE definition file > table name
void cmd_create_table() {
  Text definition = core::read_string('>', core::kWantFileName);
  Text name = core::read_string(' ', core::kWantFileName);
  db_clear();
  create_table(name, definition);
  report_db_warning();
}

// INDEX expression > index name: the new index over the current table becomes its only,
// controlling index; then the first record in its order.
void cmd_create_index() {
  Text expression = core::read_string('>', core::kWantString);
  Text name = core::read_string(' ', core::kWantFileName);
  Table& t = current_table();
  db_clear();
  create_index(t, name, expression);
  report_db_warning();
  go_to(t, kFirst);
  report_db_warning();
}

}  // namespace

void register_table_commands() {
  core::register_command(cmd::CREATETABLE, cmd_create_table);
  core::register_command(cmd::INDEX, cmd_create_index);
}

}  // namespace zintar::data::tables
