// The class "DIALOG": windows that programs make as dialogs. Their procedure records which
// dialog last got a message (the message pump offers it every message first) and turns
// control events into characters.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "ui/window/dialog_events.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace msg = platform::user::msg;

bool dialog_events(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  MainWindow& w = main_window_state();
  w.dialog = dlg;
  switch (m) {
    case msg::Command: {
      uint16_t control = platform::lo_word(lp), code = platform::hi_word(lp);
      if (code == 0 && control != 0) {
        user::set_focus(control);
        set_focus_register(user::get_focus());
        store_character(255);
        return true;
      }
      if (lp == 0 && (wp & 0xFF) == 1) {
        store_character(13);
        // Enter moves on to the window after the one with the focus.
        Handle f = user::get_focus();
        if (Handle p = user::get_parent(f); p && user::is_child(p, f)) {
          std::vector<Handle> sib = user::child_windows(p);
          for (size_t i = 0; i + 1 < sib.size(); ++i)
            if (sib[i] == f) {
              user::set_focus(sib[i + 1]);
              break;
            }
        }
        return true;
      }
      if (lp == 0 && (wp & 0xFF) == 2) {
        user::set_focus(0);
        store_character(2);
        return true;
      }
      if (code == 1) {
        store_character(1);
        return true;
      }
      return false;
    }
    case msg::SetFocus:
      set_focus_register(user::get_focus());
      w.has_focus = true;
      return true;
    case msg::ParentNotify: {
      platform::Point p = platform::unpack_point(lp);
      if (wp == msg::LButtonDown) {
        // Only a static or scroll-bar control with the focus reports where it was clicked.
        std::string cls = user::class_name(user::get_focus()).substr(0, 3);
        if (!cls.empty() && cls[0] == 'S') note_mouse(p.x, p.y);
        return true;
      }
      if (wp == msg::RButtonDown) {
        user::set_focus(0);
        note_child_click(Button::Right);
        note_mouse(p.x, p.y);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

namespace {

int32_t dialog_window_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  if (dialog_events(h, m, wp, lp)) return 0;
  return user::def_dialog_proc(h, m, wp, lp);
}

}  // namespace

void register_dialog_window_class() {
  if (user::class_registered(kDialogWindowClass)) return;
  user::ClassInfo c;
  c.name = kDialogWindowClass;
  c.style = 0x0040;  // class drawing context
  c.proc = &dialog_window_proc;
  c.wnd_extra = user::kDialogExtra;
  c.background = platform::gdi::get_stock_object(platform::gdi::kWhiteBrush);
  user::register_class(c);
}

}  // namespace zintar::ui::window
