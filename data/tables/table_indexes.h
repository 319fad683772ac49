// The index list of a table: creating an index over it, opening a list of index files,
// keeping every open index in step with the records written.
#pragma once

#include <vector>

#include "core/text.h"
#include "data/tables/table.h"

namespace zintar::data::tables {

// Builds name + ".NDX" over all records; it becomes the only, controlling index. The index is
// built beside its final name and put in place when complete.
bool create_index(Table& t, const Text& name, const Text& expression);
// Closes the table's indexes and opens the names (separated by blanks or commas), each with
// ".NDX" appended. An index that lacks the table's last record (a run that stopped between
// writing a record and its index) is rebuilt.
bool open_index_list(Table& t, const Text& names);
void close_indexes(Table& t);

// After record w was written (`old` holds its previous bytes when it replaced a record, else
// nullptr): every index gets the record's new key, an unchanged key no second entry, and the
// controlling index is positioned on the record.
bool update_indexes(Table& t, int32_t w, const uint8_t* old);

// Builds the index file `file_name` with the expression over the records of a data file
// laid out as t's (header length, record length, fields) that holds `count` records.
bool build_index_file(Table& t, CachedFile& data, int32_t count, const Text& file_name, const Text& expression,
                      const std::vector<KeyTerm>& terms);

// The name of the work file beside `name` whose extension is replaced by `ext`.
Text work_file_name(const Text& name, const char* ext);

}  // namespace zintar::data::tables
