// The dB error: the engine's one record of what went wrong in the last table operation.
// Every operation starts with it cleared; the language side reports it afterwards.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::data::tables {

// Internal codes the engine raises besides the DOS error codes of the file service.
enum DbCode : int {
  kDbRecordNotInFile = 100,  // also an index page read that came up short ("Ndx_Get")
  kDbPageWrite = 101,        // an index page write that came up short ("Ndx_Put")
  kDbNotDbase = 157,         // not a table file, or a damaged one
  kDbDamagedIndex = 158,     // an index file that does not hold together
  kDbBadNumericKey = 501,
  kDbBadExpression = 601,
  kDbNoFieldToRead = 602,
  kDbBadFieldNumberToRead = 603,
  kDbNoFieldToWrite = 604,
  kDbBadFieldNumberToWrite = 605,
  kDbNotNumeric = 620,
  kDbFieldNumberTooBig = 627,
  kDbNoDefinitionFile = 800,
  kDbRepeatedName = 801,
  kDbBadLength = 802,
  kDbBadDecimals = 803,
  kDbNoFieldName = 806,
};

struct DbError {
  int16_t number = 0;  // the message number the code maps to; 0 = none
  int code = 0;        // the code as raised
  Text detail;         // ": " and the text, or "!"
};

// The message number a code is reported with: the mapped ones get their message, every
// other code keeps its own number.
int db_message_number(int code);

void db_clear();
// Records a failure. The first failure of an operation is kept: later ones that follow from
// it would only hide the cause.
void db_set(int code, const Text& text);
bool db_failed();
const DbError& db_error();

}  // namespace zintar::data::tables
