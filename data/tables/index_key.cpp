/*
 * Turns an index expression into a list of terms once, so that the key of each record can then be
 * built by copying bytes. A term refers to its field by position, so key_text() and the length and
 * type queries must be given the same field list that compile_key() saw.
 */
#include "data/tables/index_key.h"

#include "data/tables/db_error.h"

namespace zintar::data::tables {
namespace {

uint8_t upper_az(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

int find_field(const std::vector<Field>& fields, const Text& name) {
  int n = name.size();
  while (n > 0 && name[n - 1] == ' ') --n;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Text& f = fields[i].name;
    // Only trailing blanks of the sought name were dropped, so a stored name must have exactly the
    // remaining length.
    if (f.size() != n) continue;
    int k = 0;
    while (k < n && upper_az(f[k]) == upper_az(name[k])) ++k;
    if (k == n) return static_cast<int>(i);
  }
  return -1;
}

bool compile_key(const std::vector<Field>& fields, const Text& expression, bool fields_only,
                 std::vector<KeyTerm>& out) {
  out.clear();
  int start = 0, n = expression.size();
  // Runs one step past the end so that the last term is closed too: NAME+VORNAME has 12
  // characters, and i = 4 yields NAME, i = 12 yields VORNAME.
  for (int i = 0; i <= n; ++i) {
    if (i < n && expression[i] != '+') continue;
    Text term = trim(expression.sub(start, i - start));
    start = i + 1;
    KeyTerm k;
    k.field = find_field(fields, term);
    // Fields are tried first. The closing quote may be absent: "AB" and "AB without its last quote
    // both give AB.
    if (k.field < 0 && !fields_only && term.size() >= 1 && term[0] == '"') {
      int end = term.size() >= 2 && term.back() == '"' ? term.size() - 1 : term.size();
      k.literal = term.sub(1, end - 1);
    } else if (k.field < 0) {
      // A new index names the expression; the key builder also the term at fault.
      Text detail = expression;
      if (!fields_only) {
        detail.append(" (");
        detail.append(term);
        detail.append(")");
      }
      db_set(kDbBadExpression, detail);
      out.clear();
      return false;
    }
    out.push_back(k);
  }
  return true;
}

Text key_text(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms, const uint8_t* record) {
  Text key;
  for (const KeyTerm& k : terms) {
    if (k.field < 0) {
      key.append(k.literal);
    } else {
      const Field& f = fields[static_cast<size_t>(k.field)];
      // Copied at full stored width, blanks included, so every key has the length that
      // key_length_of() computes.
      key.append(std::string_view(reinterpret_cast<const char*>(record + f.offset), f.length));
    }
  }
  return key;
}

int key_length_of(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms) {
  int n = 0;
  for (const KeyTerm& k : terms) n += k.field < 0 ? k.literal.size() : fields[static_cast<size_t>(k.field)].length;
  return n;
}

bool key_is_numeric(const std::vector<Field>& fields, const std::vector<KeyTerm>& terms) {
  // A literal or a joined expression is a text key, even if its fields are numeric.
  if (terms.size() != 1 || terms[0].field < 0) return false;
  uint8_t t = fields[static_cast<size_t>(terms[0].field)].type;
  return t == 'N' || t == 'D';
}

}  // namespace zintar::data::tables
