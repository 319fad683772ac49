// What the table commands and functions share on the language side: reading a table number,
// reporting the dB error, and filling the result registers.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::data::tables {

// Reads "#n" up to the separator: n must lie in 1..8, and with `used` name a slot that was
// opened before. -1 after a runtime error that returned (error mode -1).
int read_table_number(uint8_t sep, bool used);

// The text a dB error is reported with: the message and the detail, or for a code that has
// no message of its own "Datenbankfehler" and the code.
Text db_report_text();
// Reports a pending dB error as a warning and clears it.
void report_db_warning();
// Reports a pending dB error as a runtime error and clears it.
void report_db_error();

void result_long(int32_t v);
void result_text(const Text& s);

}  // namespace zintar::data::tables
