// Creating a table from a definition file: one field per line, four parts separated by ";":
// name; type; length; decimals (for example "KUNDENNR; N; 8; 0").
#pragma once

#include <vector>

#include "core/text.h"

namespace zintar::data::tables {

struct FieldDefinition {
  Text name;
  uint8_t type = 'C';
  int length = 0;
  int decimals = 0;
};

// Parses the lines of a definition file. False and the dB error at the first bad line.
bool parse_definition(const std::vector<Text>& lines, std::vector<FieldDefinition>& out);

// Writes the data file (and the memo file when a memo field is defined). Nothing is written
// when the definition file is missing or bad.
bool create_table(const Text& table_name, const Text& definition_file);

}  // namespace zintar::data::tables
