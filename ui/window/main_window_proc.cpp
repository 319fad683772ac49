// The window procedure of the main window (class "FENSTER"): it only writes the event
// registers and the key queue (through event_registers.h), tells the window's listener of
// its creation, measuring and end, repaints from the backing image, and reports its end.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_listener.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;
namespace msg = platform::user::msg;

namespace {

// Turns the main window's messages into register values that other code reads later, and ties the
// window's life to the shared MainWindow state. Mouse, key and command messages end in the setters
// of the event registers. Create and Destroy set and clear the exists flag and inform the
// listener, while Paint copies the backing image to the screen. register_main_class must have run
// before a window of this class can be created.
void set_mouse(intptr_t lp) {
  platform::Point p = platform::unpack_point(lp);
  note_mouse(p.x, p.y);
}

void take_focus(Handle h) {
  user::set_focus(h);
  // Written directly as well, since a menu command may have set the register to 0 while the window
  // kept the focus, and then no SetFocus message follows.
  set_focus_register(h);
}

void button_down(Handle h, intptr_t lp, Button b) {
  set_mouse(lp);
  note_button_down(b);
  take_focus(h);
}

void button_up(Handle h, intptr_t lp, Button b) {
  set_mouse(lp);
  note_button_up(b);
  take_focus(h);
}

int32_t main_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  MainWindow& w = main_window_state();
  const WindowListener& listener = window_listener();
  // Messages arrive before create_window returns, so the handle is recorded here for code that
  // runs during creation.
  w.hwnd = h;
  switch (m) {
    case msg::Create:
      // Set before the listener is called, so that main_window() already returns the handle there.
      w.exists = true;
      if (listener.created) listener.created(w.screen_width, w.screen_height);
      if (listener.measure) listener.measure();
      return 0;
    case msg::Paint: {
      user::PaintStruct ps;
      Handle dc = user::begin_paint(h, ps);
      // The window repaints only from its backing image, also during a print job.
      gdi::bit_blt(dc, 0, 0, w.screen_width, w.screen_height, w.image_dc, 0, 0, gdi::kSrcCopy);
      user::end_paint(h, ps);
      return 0;
    }
    case msg::Move:
      report_window_geometry();
      return 0;
    case msg::SetText: {
      // The caption command and a program's own set-text both come here.
      int32_t r = user::def_window_proc(h, m, wp, lp);
      // The default procedure has stored the new text by now, so the report sees the new caption.
      report_window_geometry();
      return r;
    }
    case msg::Size:
      report_window_geometry();
      // A size change enters the register and the queue like a typed character 4.
      store_character(4);
      return 0;
    case msg::GetMinMaxInfo:
      if (listener.measure) listener.measure();
      return user::def_window_proc(h, m, wp, lp);
    case msg::KeyDown:
      note_key_down(static_cast<uint8_t>(wp & 0xFF));
      return 0;
    case msg::Char:
      store_character(static_cast<uint8_t>(wp));
      return 0;
    case msg::Command:
      set_focus_register(platform::lo_word(lp));
      // An lp of 0 marks a menu command; otherwise its low word is the control's handle.
      if (lp == 0) {
        note_mouse(0, 0);
        clear_buttons();
        set_command_code(wp == kLeerItem ? kLeerCode : static_cast<int16_t>(wp));
      } else {
        // Control identifier 5 gives -5, which keeps it apart from menu item 5.
        set_command_code(static_cast<int16_t>(-static_cast<int16_t>(wp)));
      }
      return 0;
    case msg::MouseMove:
      set_mouse(lp);
      return 0;
    case msg::LButtonDown:
      button_down(h, lp, Button::Left);
      return 0;
    case msg::LButtonUp:
      button_up(h, lp, Button::Left);
      return 0;
    case msg::RButtonDown:
      button_down(h, lp, Button::Right);
      return 0;
    case msg::RButtonUp:
      button_up(h, lp, Button::Right);
      return 0;
    case msg::ParentNotify:
      // Only for button messages does lp hold a mouse position.
      if (wp == msg::LButtonDown || wp == msg::RButtonDown) {
        note_child_click(wp == msg::LButtonDown ? Button::Left : Button::Right);
        set_mouse(lp);
      }
      set_focus_register(user::get_focus());
      return 0;
    case msg::SetFocus:
      set_focus_register(user::get_focus());
      w.has_focus = true;
      return 0;
    case msg::KillFocus:
      w.has_focus = false;
      return 0;
    case msg::Destroy:
      // This runs while the window handle is still valid, as releasing the screen context needs
      // it.
      release_window_contexts();
      if (listener.destroyed) listener.destroyed();
      user::post_quit_message(0);
      w.exists = false;
      w.has_focus = false;
      return 0;
    default:
      return user::def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_main_class(bool null_background) {
  // Registering a name already in use would fail, so an earlier class is removed first.
  user::unregister_class(kMainClass);
  user::ClassInfo c;
  c.name = kMainClass;
  // vertical and horizontal redraw, own context, byte-aligned window
  c.style = 0x2023;
  c.proc = &main_proc;
  c.background = gdi::get_stock_object(null_background ? gdi::kNullBrush : gdi::kWhiteBrush);
  user::register_class(c);
}

}  // namespace zintar::ui::window
