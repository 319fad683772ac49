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

bool open_clipboard(Handle owner) {
  if (state().clipboard_open && state().clipboard_opener != owner) return false;
  state().clipboard_open = true;
  state().clipboard_opener = owner;
  return true;
}

bool close_clipboard() {
  if (!state().clipboard_open) return false;
  state().clipboard_open = false;
  state().clipboard_opener = 0;
  return true;
}

bool empty_clipboard() {
  if (!state().clipboard_open) return false;
  set_clipboard_text(std::string());
  return true;
}

// The clipboard holds text only, so a new text takes the place of the one there.
bool put_clipboard_text(const std::string& t) {
  if (!state().clipboard_open) return false;
  set_clipboard_text(t);
  return true;
}
}  // namespace zintar::platform::user
