// Index expressions and the key builder: an expression names fields joined by "+"
// (NAME+VORNAME); a term may also be a text in double quotes. The key of a record is the
// concatenation of the terms' values.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"
#include "data/tables/dbf_format.h"

namespace zintar::data::tables {

struct KeyTerm {
  int field = -1;  // index into the fields, or -1 for a literal
  Text literal;
};

// Splits and resolves an expression against the fields. With `fields_only`, every term must
// name a field. False and dB error 601 with the expression and the term at fault otherwise.
bool compile_key(const std::vector<Field>& fields, const Text& expression, bool fields_only,
                 std::vector<KeyTerm>& out);

// The key text of a record (deletion flag first, as stored).
Text key_text(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms, const uint8_t* record);

// Key length and type of a field-only expression: the sum of the field lengths, and numeric
// when its only field is of type N or D.
int key_length_of(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms);
bool key_is_numeric(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms);

// The field of a name: upper-cased (a-z), trailing blanks ignored. -1 when there is none.
int find_field(const std::vector<Field>& fields, const Text& name);

}  // namespace zintar::data::tables
