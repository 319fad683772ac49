/*
 * Keeps the table engine's single error record in g_tables.error, where number 0 means that no
 * failure has been recorded since db_clear.
 */
#include "data/tables/db_error.h"

#include "data/tables/tables_state.h"

namespace zintar::data::tables {

// Apply it once, to a raised code: 800 becomes 601, which as a raised code would become 611.
int db_message_number(int code) {
  struct Map {
    int code;
    int message;
  };
  static constexpr Map kMap[] = {
      {kDosFileNotFound, 607}, {kDbBadNumericKey, 608},     {kDbBadExpression, 611},
      {kDbNoFieldToRead, 612}, {kDbBadFieldNumberToRead, 613}, {kDbNoFieldToWrite, 614},
      {kDbBadFieldNumberToWrite, 615}, {kDbNoDefinitionFile, 601}, {kDbRepeatedName, 602},
      {kDbBadLength, 603},     {kDbBadDecimals, 604},       {kDbDamagedIndex, 605},
      {kDbNoFieldName, 606},
  };
  for (const Map& m : kMap)
    if (m.code == code) return m.message;
  return code;
}

void db_clear() { g_tables.error = DbError{}; }

void db_set(int code, const Text& text) {
  DbError& e = g_tables.error;
  // Stays closed until db_clear, so an operation that skips the clear would keep reporting an old
  // error.
  if (e.number != 0) return;
  e.code = code;
  e.number = static_cast<int16_t>(db_message_number(code));
  if (text.empty()) {
    e.detail = "!";
  } else {
    e.detail = ": ";
    e.detail.append(text);
  }
}

bool db_failed() { return g_tables.error.number != 0; }
const DbError& db_error() { return g_tables.error; }

}  // namespace zintar::data::tables
