// System variables that read the window unit's state: the event registers, the contexts,
// the main window's place, the focus, and the display.
#include "core/state.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;

namespace {

core::Registers& reg() { return core::g_core.reg; }
EventRegisters& ev() { return event_registers(); }

int16_t handle_value(Handle h) { return static_cast<int16_t>(h); }

void mouse_x() { reg().i = ev().mouse_x; }
void mouse_y() { reg().i = ev().mouse_y; }

int16_t button_state() {
  pump_messages();
  int16_t v = 0;
  if (ev().right) v = 2;
  if (ev().left) v = 1;
  return v;
}
void buttons_clearing() {
  reg().i = button_state();
  ev().left = ev().right = false;
}
void buttons() { reg().i = button_state(); }

void last_key() { reg().i = ev().last_key; }
void key_down() { reg().i = ev().key_down; }
void screen_dc() { reg().i = handle_value(main_window_state().screen_dc); }
void image_dc() { reg().i = handle_value(main_window_state().image_dc); }
void hwnd() { reg().i = handle_value(main_window()); }

platform::Rect window_rect() { return user::get_window_rect(main_window()); }
void win_top() { reg().i = static_cast<int16_t>(window_rect().top); }
void win_bottom() { reg().i = static_cast<int16_t>(window_rect().bottom); }
void win_left() { reg().i = static_cast<int16_t>(window_rect().left); }
void win_right() { reg().i = static_cast<int16_t>(window_rect().right); }
void focus() { reg().i = handle_value(user::get_focus()); }

// The display values come from an information context made for the question.
int display_cap(int index) {
  Handle dc = gdi::create_info_dc();
  int v = gdi::get_device_caps(dc, index);
  gdi::delete_dc(dc);
  return v;
}
void screen_w() { reg().i = static_cast<int16_t>(display_cap(gdi::kHorzRes)); }
void screen_h() { reg().i = static_cast<int16_t>(display_cap(gdi::kVertRes)); }
void color_depth() { reg().i = static_cast<int16_t>(display_cap(gdi::kPlanes) * display_cap(gdi::kBitsPixel)); }
void desktop() { reg().i = handle_value(user::desktop_window()); }

void input_seen() {
  reg().i = ev().input_seen ? 1 : 0;
  ev().input_seen = false;
}

}  // namespace

void register_window_sysvars() {
  using functions::register_sysvar;
  register_sysvar(sv::MOUSEX, mouse_x);
  register_sysvar(sv::MOUSEY, mouse_y);
  register_sysvar(sv::BUTTON, buttons_clearing);
  register_sysvar(sv::BUTTONS, buttons);
  register_sysvar(sv::LASTKEY, last_key);
  register_sysvar(sv::KEYDOWN, key_down);
  register_sysvar(sv::SCREENDC, screen_dc);
  register_sysvar(sv::IMAGEDC, image_dc);
  register_sysvar(sv::HWND, hwnd);
  register_sysvar(sv::WINTOP, win_top);
  register_sysvar(sv::WINBOTTOM, win_bottom);
  register_sysvar(sv::WINLEFT, win_left);
  register_sysvar(sv::WINRIGHT, win_right);
  register_sysvar(sv::FOCUS, focus);
  register_sysvar(sv::SCREENW, screen_w);
  register_sysvar(sv::SCREENH, screen_h);
  register_sysvar(sv::DESKTOP, desktop);
  register_sysvar(sv::INPUTSEEN, input_seen);
  register_sysvar(sv::COLORDEPTH, color_depth);
}

}  // namespace zintar::ui::window
