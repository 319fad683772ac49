// Window text, window words and longs, the window procedure and internal window data.
#include <cstring>

#include "platform/user/module_instance.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {

using namespace detail;

bool set_window_text(Handle h, std::string_view text) {
  if (!win(h)) return false;
  // A string_view need not end in a zero, but the message passes only a pointer, so a terminated
  // copy is made.
  std::string z(text);
  return send_message(h, msg::SetText, 0, reinterpret_cast<intptr_t>(z.c_str())) != 0;
}

std::string get_window_text(Handle h) {
  if (!win(h)) return {};
  int32_t n = send_message(h, msg::GetTextLength);
  if (n <= 0) return {};
  if (n > 65534) n = 65534;  // the buffer size with its terminator fits the short parameter
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  int32_t got = send_message(h, msg::GetText, static_cast<uint16_t>(n + 1), reinterpret_cast<intptr_t>(buf.data()));
  if (got < 0) got = 0;
  // Cut to the length the procedure reports, which may be less than first announced, and held
  // within the buffer if it reports more.
  buf.resize(std::min<size_t>(static_cast<size_t>(got), buf.size()));
  return buf;
}

int32_t get_window_long(Handle h, int index) {
  Window* w = win(h);
  if (!w) return 0;
  switch (index) {
    case gw::Style: return static_cast<int32_t>(w->style);
    case gw::ExStyle: return static_cast<int32_t>(w->ex_style);
    case gw::Id: return w->id;
    case gw::HwndParent: return get_parent(h);
    default: break;
  }
  // The value must lie wholly within the extra bytes: with 6 of them, index 2 is the last that
  // fits 4 bytes, since 3 + 4 is 7. Negative indexes are caught first because the cast would turn
  // them into huge numbers.
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  int32_t v;
  // Copied bytewise because the index may be any number and the address need not be aligned for an
  // int32_t.
  std::memcpy(&v, w->extra.data() + index, 4);
  return v;
}

int32_t set_window_long(Handle h, int index, int32_t value) {
  Window* w = win(h);
  if (!w) return 0;
  int32_t old = get_window_long(h, index);
  switch (index) {
    case gw::Style: {
      // Visibility and the child bit change only through their own calls.
      uint32_t keep = ws::Visible | ws::Child;
      w->style = (static_cast<uint32_t>(value) & ~keep) | (w->style & keep);
      return old;
    }
    case gw::ExStyle: w->ex_style = static_cast<uint32_t>(value); return old;
    case gw::Id: w->id = static_cast<uint16_t>(value); return old;
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, 4);
  return old;
}

uint16_t get_window_word(Handle h, int index) {
  Window* w = win(h);
  if (!w) return 0;
  if (index == gw::Id) return w->id;
  if (index == gw::HwndParent) return get_parent(h);
  // Every window here belongs to the runtime's own module.
  if (index == gw::HInstance) return own_instance();
  if (index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  uint16_t v;
  std::memcpy(&v, w->extra.data() + index, 2);
  return v;
}

// Apart from gw::Id, a negative index writes nothing and returns 0, even where get_window_word can
// read it.
uint16_t set_window_word(Handle h, int index, uint16_t value) {
  Window* w = win(h);
  if (!w) return 0;
  uint16_t old = get_window_word(h, index);
  if (index == gw::Id) {
    w->id = value;
    return old;
  }
  if (index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, 2);
  return old;
}

WndProc get_window_proc(Handle h) {
  Window* w = win(h);
  return w ? w->proc : nullptr;
}

WndProc set_window_proc(Handle h, WndProc proc) {
  Window* w = win(h);
  // A null procedure is refused, so the existing one stays. The old procedure is returned so that
  // the caller can pass messages on to it or put it back.
  if (!w || !proc) return nullptr;
  WndProc old = w->proc;
  w->proc = proc;
  return old;
}

WindowData* window_data(Handle h) {
  Window* w = win(h);
  // The window keeps ownership: the pointer is good only until the data is replaced or the window
  // is freed.
  return w ? w->data.get() : nullptr;
}

void set_window_data(Handle h, std::unique_ptr<WindowData> data) {
  // Takes ownership and destroys any data set before. With an invalid handle the new data is
  // destroyed when the call returns.
  if (Window* w = win(h)) w->data = std::move(data);
}

}  // namespace zintar::platform::user
