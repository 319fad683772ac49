/*
 * Holds the single table state of the program and resets it by releasing each slot and making slot
 * 0 current.
 */
#include "data/tables/tables_state.h"

namespace zintar::data::tables {

TablesState g_tables;

void close_all_tables() {
  for (Table& t : g_tables.slots) release_table(t);
  g_tables.current = 0;
}

}  // namespace zintar::data::tables
