// Building and cutting texts: character of code, concatenate, substring, delete, insert,
// length, position, code of the first character and trim. Positions count from 1; a start
// or position below 1 is reported with message 204. Every result is cut at 255 characters.
#include "core/errors.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void fn_chr() {
  int16_t code = read_number(')').i;
  Text t;
  t.push_back(static_cast<uint8_t>(code));
  set_text_result(t);
}

void fn_concat() {
  Text a = read_text(',');
  const Text& b = read_text(')');
  a.append(b);
  set_text_result(a);
}

struct Span {
  Text text;
  int16_t start, count;
};

Span read_span() {
  Span s;
  s.text = read_text(',');
  s.start = read_number(',').i;
  s.count = read_number(')').i;
  return s;
}

// The characters start..start+count-1 that exist. After message 204 (error mode -1) the
// result is empty.
void fn_mid() {
  Span s = read_span();
  if (s.start < 1) {
    set_text_result(Text());
    core::runtime_error(204);
    return;
  }
  set_text_result(s.text.sub(s.start - 1, s.count));
}

// The text without the characters start..start+count-1 that exist; after message 204 the
// text unchanged.
void fn_delete() {
  Span s = read_span();
  if (s.start < 1) {
    set_text_result(s.text);
    core::runtime_error(204);
    return;
  }
  if (s.start > s.text.size() || s.count <= 0) {
    set_text_result(s.text);
    return;
  }
  Text r = s.text.sub(0, s.start - 1);
  int after = s.start - 1 + s.count;
  if (after < s.text.size()) r.append(s.text.view().substr(after));
  set_text_result(r);
}

// The insertion placed before character `position`; a position beyond the end appends it.
// After message 204 the text unchanged.
void fn_insert() {
  Text insertion = read_text(',');
  Text text = read_text(',');
  int16_t pos = read_number(')').i;
  if (pos < 1) {
    set_text_result(text);
    core::runtime_error(204);
    return;
  }
  Text r = text.sub(0, pos - 1);
  r.append(insertion);
  if (pos - 1 < text.size()) r.append(text.view().substr(pos - 1));
  set_text_result(r);
}

void fn_len() { set_long_result(read_text(')').size(), core::kInt); }

// Position of the first occurrence of the search text, 0 when there is none (and for an
// empty search text).
void fn_pos() {
  Text what = read_text(',');
  const Text& text = read_text(')');
  set_long_result(find(text, what) + 1, core::kInt);
}

void fn_asc() {
  const Text& t = read_text(')');
  set_long_result(t.empty() ? 0 : t[0], core::kInt);
}

void fn_trim() { set_text_result(trim(read_text(')'))); }

}  // namespace

void register_string_edit() {
  register_function(fn::CHR_S, fn_chr);
  register_function(fn::CONCAT_S, fn_concat);
  register_function(fn::MID_S, fn_mid);
  register_function(fn::DELETE_S, fn_delete);
  register_function(fn::INSERT_S, fn_insert);
  register_function(fn::LEN, fn_len);
  register_function(fn::POS, fn_pos);
  register_function(fn::ASC, fn_asc);
  register_function(fn::TRIM_S, fn_trim);
}

}  // namespace zintar::functions
