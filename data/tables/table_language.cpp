/*
 * Connects the table engine to the interpreter: table numbers are taken from the argument text,
 * pending dB errors become warnings or runtime errors, and results fill every form of the result
 * registers.
 */
#include "data/tables/table_language.h"

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/state.h"
#include "data/tables/db_error.h"
#include "data/tables/tables_state.h"

namespace zintar::data::tables {

int read_table_number(uint8_t sep, bool used) {
  // A refers to the interpreter's own argument text, so what is dropped here is gone for the next
  // reader.
  core::ArgText& A = core::args();
  if (A.empty() || A.front() != '#') {
    core::runtime_error(105);
    return -1;
  }
  A.drop(1);
  while (!A.empty() && A.front() <= 32) A.drop(1);
  int n;
  if (!A.empty() && A.front() == '@') {
    n = core::read_int(sep);
  } else {
    // The number up to the separator, trimmed of blanks and control characters.
    int pos = core::separator_search(sep, A.data(), A.size());
    // pos counts from 1, and 0 means no separator. For "2 , X" with a comma pos is 3, len 2 and
    // trimmed 1, and " X" remains as the rest.
    int len = pos == 0 ? A.size() : pos - 1;
    int trimmed = len;
    while (trimmed > 0 && A[trimmed - 1] <= 32) --trimmed;
    core::ArgText rest = A;
    rest.drop(pos == 0 ? A.size() : pos);
    // The argument text is narrowed to the number for read_int and then set to the rest. The real
    // separator is recorded afterwards, because read_int was given a blank.
    A = core::ArgText(A.data(), trimmed);
    n = core::read_int(' ');
    A = rest;
    core::registers().last_sep = sep;
  }
  if (n < 1 || n >= kTableSlots) {
    core::runtime_error(609);
    return -1;
  }
  if (used && g_tables.slots[static_cast<size_t>(n)].name.empty()) {
    core::runtime_error(610);
    return -1;
  }
  return n;
}

Text db_report_text() {
  const DbError& e = db_error();
  Text t;
  if (e.number != e.code) {
    t = message_text(e.number);
  } else {
    t = "Datenbankfehler ";
    t.append(core::long_to_text(e.code, 0));
  }
  t.append(e.detail);
  return t;
}

void report_db_warning() {
  if (!db_failed()) return;
  Text text = db_report_text();
  int n = db_error().number;
  db_clear();
  core::warning_text(n, text);
}

void report_db_error() {
  if (!db_failed()) return;
  // Text and number are taken before db_clear wipes them, and the clearing comes first because the
  // runtime error may not return.
  Text text = db_report_text();
  int n = db_error().number;
  db_clear();
  core::runtime_error_text(n, text);
}

void result_long(int32_t v) {
  core::Registers& R = core::registers();
  R.l = v;
  // Only the low 16 bits fit: 40000 becomes -25536 here, while l, f and s keep the full value.
  R.i = static_cast<int16_t>(v);
  R.f = v;
  R.s = core::long_to_text(v, 0);
  R.kind = core::kInt;
}

void result_text(const Text& s) {
  core::Registers& R = core::registers();
  R.s = s;
  R.l = core::text_to_long(s);
  R.i = static_cast<int16_t>(R.l);
  double f = 0;
  core::text_to_float(s, f);
  R.f = f;
  R.kind = core::kString;
}

}  // namespace zintar::data::tables
