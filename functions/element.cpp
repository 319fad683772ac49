// Element n of a separated text: the pieces between occurrences of the separator text. The
// number of pieces skipped is n - 1 taken in 8 bits, so element 257 is element 1.
#include "core/errors.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

// After message 205 (error mode -1) the result is empty.
void fn_element() {
  Text text = read_text(',');
  int16_t n = read_number(',').i;
  Text sep = read_text(')');
  if (n < 1) {
    set_text_result(Text());
    core::runtime_error(205);
    return;
  }
  auto skip = static_cast<uint8_t>(n - 1);
  int from = 0;  // the working text is text[from..]
  for (int k = 0; k < skip && from < text.size(); ++k) {
    int at = find(text, sep, from);
    from = at < 0 ? text.size() : at + sep.size();
  }
  int end = find(text, sep, from);
  set_text_result(text.sub(from, (end < 0 ? text.size() : end) - from));
}

}  // namespace

void register_element() { register_function(fn::ELEMENT_S, fn_element); }

}  // namespace zintar::functions
