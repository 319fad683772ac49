// System variables that read the window unit's state: the event registers, the contexts,
// the main window's place, the focus, and the display.
#include "core/api.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/window/event_registers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;

namespace {

// A system variable's value: an integer result.
void give(int value) { core::set_int_result(static_cast<int16_t>(value)); }

// Values above 32767 come out negative: a handle of 40000 is given as -25536. The low 16 bits are
// unchanged.
int16_t handle_value(Handle h) { return static_cast<int16_t>(h); }

void read_mouse_x() { give(mouse_x()); }
void read_mouse_y() { give(mouse_y()); }

// Pumps first, so that a program polling in a loop sees current input. The left button is tested
// last and wins: both held gives 1, right alone 2, none 0.
int16_t button_state() {
  pump_messages();
  int16_t v = 0;
  if (button_held(Button::Right)) v = 2;
  if (button_held(Button::Left)) v = 1;
  return v;
}
// The value is taken before the registers are cleared; in the other order a press picked up by
// this pump would be lost. BUTTONS reads the same value but leaves the registers as they are.
void buttons_clearing() {
  give(button_state());
  clear_buttons();
}
void buttons() { give(button_state()); }

void read_last_key() { give(last_key()); }
// Unlike the button readers, this does not pump; it gives the register as earlier pumping left it.
void read_key_down() { give(key_down()); }
void screen_dc() { give(handle_value(window_dc())); }
void image_dc() { give(handle_value(backing_dc())); }
void hwnd() { give(handle_value(main_window())); }

// Asks the window manager each time instead of using the stored placement, so the edges follow a
// window that was moved or sized since the last WINDOW command.
platform::Rect window_rect() { return user::get_window_rect(main_window()); }
void win_top() { give(window_rect().top); }
void win_bottom() { give(window_rect().bottom); }
void win_left() { give(window_rect().left); }
void win_right() { give(window_rect().right); }
void focus() { give(handle_value(user::get_focus())); }

// The display values come from an information context made for the question.
int display_cap(int index) {
  // The context belongs to this call: the value is read before delete_dc, and each query must
  // release what it created.
  Handle dc = gdi::create_info_dc();
  int v = gdi::get_device_caps(dc, index);
  gdi::delete_dc(dc);
  return v;
}
void screen_w() { give(display_cap(gdi::kHorzRes)); }
void screen_h() { give(display_cap(gdi::kVertRes)); }
// Depth is planes times bits per pixel, so 1 plane of 24 bits gives 24 and 4 planes of 1 bit give
// 4.
void color_depth() { give(display_cap(gdi::kPlanes) * display_cap(gdi::kBitsPixel)); }
void desktop() { give(handle_value(user::desktop_window())); }

void input_seen() { give(take_input_seen() ? 1 : 0); }

}  // namespace

// Called once the display and window manager are set up. Each reader takes no arguments and
// returns its result through give, which narrows it to 16 bits.
void register_window_sysvars() {
  using functions::register_sysvar;
  register_sysvar(sv::MOUSEX, read_mouse_x);
  register_sysvar(sv::MOUSEY, read_mouse_y);
  register_sysvar(sv::BUTTON, buttons_clearing);
  register_sysvar(sv::BUTTONS, buttons);
  register_sysvar(sv::LASTKEY, read_last_key);
  register_sysvar(sv::KEYDOWN, read_key_down);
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
