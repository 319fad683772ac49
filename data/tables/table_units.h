// The parts of the table unit that register themselves at start-up.
#pragma once

namespace zintar::data::tables {

void register_table_commands();   // create table, create index
void register_slot_functions();   // open, select, close, set index files
void register_record_functions(); // moves, fields, seek, locate, writes, pack, append
void register_table_sysvars();    // the state of the current table

}  // namespace zintar::data::tables
