// The clipboard's text: the host's when the display gives one, otherwise kept here.
#include "platform/user/user_state.h"

namespace zintar::platform::user {

using detail::state;

void set_clipboard_host(ClipboardGet get, ClipboardSet set) {
  state().clipboard_get = get;
  state().clipboard_set = set;
}
std::string get_clipboard_text() { return state().clipboard_get ? state().clipboard_get() : state().clipboard; }
void set_clipboard_text(const std::string& t) {
  if (state().clipboard_set) state().clipboard_set(t);
  else state().clipboard = t;
}


}  // namespace zintar::platform::user
