// The message table: every text the runtime shows to a user, by number.
#pragma once

#include "core/text.h"

namespace zintar {

// The text of message n (Windows-1252); "UNERWARTETER FEHLER!" for a number not in the table.
const Text& message_text(int n);
// True if the table has message n.
bool has_message(int n);

// Every message number, ascending, for code and tests that walk the table.
const int* message_numbers(int& count);

}  // namespace zintar
