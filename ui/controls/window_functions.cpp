// The functions on windows in general: send a message, find, activate, show, focus and
// destroy windows, their texts, keys sent to them, the colour of a pixel and the clipboard's
// text. Every handle is looked up as a window; one that names none gets 0 and no action.
#include <algorithm>
#include <string>

#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/operands.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/icon_count.h"
#include "platform/user/icon_file.h"
#include "platform/user/user.h"
#include "ui/controls/controls_unit.h"
#include "ui/window/main_window.h"

namespace zintar::ui::controls {

namespace user = platform::user;
namespace msg = platform::user::msg;
using functions::read_number;
using functions::read_text;

namespace {

Handle read_handle(uint8_t sep) { return static_cast<Handle>(read_number(sep).l & 0xFFFF); }
void result(int32_t v) { functions::set_long_result(v, core::kInt); }
Handle window_or_zero(Handle h) { return user::is_window(h) ? h : 0; }

// A program may not send messages whose long parameter the window would take as an address,
// nor those of a window's own life.
bool refused(Handle h, uint16_t m) { return !user::value_message_allowed(user::class_name(h), m); }

void fn_send_message() {
  Handle h = read_handle(',');
  uint16_t m = static_cast<uint16_t>(read_number(',').l);
  uint16_t wp = static_cast<uint16_t>(read_number(',').i);
  int32_t lp = read_number(')').l;
  if (!user::is_window(h) || refused(h, m)) return result(0);
  result(user::send_message(h, m, wp, lp));
}

// Letters a-z and A-Z compared without regard to case, every other character exactly.
bool starts_like(std::string_view title, std::string_view prefix) {
  if (prefix.size() > title.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    auto a = static_cast<unsigned char>(title[i]), b = static_cast<unsigned char>(prefix[i]);
    auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
    if (fold(a) != fold(b)) return false;
  }
  return true;
}

void fn_find_window() {
  std::string prefix = read_text(')', core::kWantString).str();
  Handle found = 0;
  for (Handle h : user::top_level_windows()) {
    std::string title = user::get_window_text(h).substr(0, 255);
    if (starts_like(title, prefix)) {
      found = h;
      break;
    }
  }
  result(found);
}

void fn_active_window() { result(user::get_active_window()); }

void fn_activate() {
  Handle h = window_or_zero(read_handle(')'));
  result(h ? user::set_active_window(h) : 0);
}

void fn_show_window() {
  Handle h = window_or_zero(read_handle(','));
  int mode = read_number(')').i;
  if (mode < 0 || mode > 9) mode = 0;
  result(h ? (user::show_window(h, mode) ? 1 : 0) : 0);
}

void fn_set_focus() {
  Handle asked = read_handle(')');
  // 0 takes the focus away; a handle that names no window does nothing.
  if (asked && !user::is_window(asked)) return result(0);
  result(user::set_focus(asked));
}

void fn_has_focus() {
  int32_t v = read_number(')').l;
  result(v >= 0 && v <= 0xFFFF && v != 0 && static_cast<Handle>(v) == user::get_focus() ? 1 : 0);
}

void fn_destroy() {
  Handle h = window_or_zero(read_handle(')'));
  result(h && user::destroy_window(h) ? 1 : 0);
}

void fn_window_text() {
  Handle h = window_or_zero(read_handle(')'));
  std::string t = h ? user::get_window_text(h) : "";
  functions::set_text_result(Text(std::string_view(t).substr(0, 255)));
}

void fn_send_key() {
  Handle h = read_handle(',');
  int32_t code = read_number(')').l;
  if (code > 512) code -= 512;
  if (code > 256) code -= 256;
  uint8_t v = static_cast<uint8_t>(code);
  uint8_t keys[256];
  user::get_keyboard_state(keys);
  keys[v] = static_cast<uint8_t>((keys[v] | 0x80) ^ 1);
  user::set_keyboard_state(keys);
  if (h && !user::is_window(h)) return result(0);
  user::post_message(h, msg::KeyDown, static_cast<uint16_t>(code), 1);
  user::get_keyboard_state(keys);
  keys[v] &= 0x7F;
  user::set_keyboard_state(keys);
  result(user::post_message(h, msg::KeyUp, static_cast<uint16_t>(code), static_cast<intptr_t>(static_cast<int32_t>(0xC0000001u))) ? 1 : 0);
}

void fn_point() {
  int x = read_number(',').i;
  int y = read_number(')').i;
  Handle dc = window::window_dc();
  platform::gdi::ColorRef c = dc ? platform::gdi::get_pixel(dc, x, y) : platform::gdi::kInvalidColor;
  int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  int16_t packed = static_cast<int16_t>(r / 8 + 32 * (g / 8) + 1024 * (b / 8));
  result(packed);
}

// The icons of an executable or icon file; 0 for a file that cannot be read.
void fn_icon_count() {
  std::string name = read_text(')', core::kWantFileName).str();
  std::string bytes;
  if (!user::read_icon_source(name, bytes)) return result(0);
  result(user::count_icons(bytes));
}

void fn_clipboard() {
  std::string t = user::get_clipboard_text();
  size_t z = t.find('\0');
  if (z != std::string::npos) t.resize(z);
  functions::set_text_result(Text(std::string_view(t).substr(0, 255)));
}

}  // namespace

void register_window_functions() {
  using functions::register_function;
  register_function(fn::SENDMSG, fn_send_message);
  register_function(fn::FINDWINDOW, fn_find_window);
  register_function(fn::ACTIVEWINDOW, fn_active_window);
  register_function(fn::ACTIVATE, fn_activate);
  register_function(fn::SHOWWINDOW, fn_show_window);
  register_function(fn::SETFOCUS, fn_set_focus);
  register_function(fn::HASFOCUS, fn_has_focus);
  register_function(fn::DESTROY, fn_destroy);
  register_function(fn::WINTEXT_S, fn_window_text);
  register_function(fn::SENDKEY, fn_send_key);
  register_function(fn::POINT, fn_point);
  register_function(fn::CLIPBOARD_S, fn_clipboard);
  register_function(fn::ICONCOUNT, fn_icon_count);
}

}  // namespace zintar::ui::controls
