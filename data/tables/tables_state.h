// The table unit's state: the nine table contexts (the language names 1 to 8), the current
// table and the dB error. One instance for the whole run.
#pragma once

#include <array>

#include "data/tables/db_error.h"
#include "data/tables/table.h"

namespace zintar::data::tables {

constexpr int kTableSlots = 9;

struct TablesState {
  std::array<Table, kTableSlots> slots;
  int current = 0;
  DbError error;
};

extern TablesState g_tables;

inline Table& current_table() { return g_tables.slots[static_cast<size_t>(g_tables.current)]; }

// Closes every open table (their headers reach the files) and frees the slots.
void close_all_tables();

}  // namespace zintar::data::tables
