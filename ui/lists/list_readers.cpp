// Reading the element list from a program: the list-element function and the system
// variable of the last index.
#include "core/api.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/sysvars.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::lists {
namespace {

// An index above the last element is message 206. A negative index reads as the empty text.
void fn_list_element() {
  int16_t i = core::read_int(')');
  if (i > last_element_index()) {
    core::set_text_result(Text());
    core::runtime_error(206);
    return;
  }
  core::set_text_result(i < 0 ? Text() : element(i));
}

void sv_last_index() { core::set_int_result(last_element_index()); }

}  // namespace

void register_list_readers() {
  functions::register_function(fn::LISTELEM_S, fn_list_element);
  functions::register_sysvar(sv::LISTLAST, sv_last_index);
}

}  // namespace zintar::ui::lists
