// Making the controls and dialog windows a program asks for: the class, style and
// identifier of each kind, the control font, and the two kinds of dialog windows.
#include <cstdlib>

#include "core/services.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "resources/module_resources.h"
#include "ui/controls/controls_unit.h"
#include "ui/text/window_device.h"
#include "ui/window/dialog_events.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::controls {

namespace user = platform::user;

namespace {

struct KindInfo {
  const char* class_name;
  uint32_t style;           // with a positive height
  uint32_t style_negative;  // with a height of 0 or less
  bool takes_id;
};

KindInfo info_of(Kind k) {
  switch (k) {
    case Kind::PushButton: return {"BUTTON", 0x50010000, 0x50010000, true};
    case Kind::DefaultButton: return {"BUTTON", 0x50010001, 0x50010001, true};
    case Kind::CheckBox: return {"BUTTON", 0x50010003, 0x50010003, true};
    case Kind::RadioButton: return {"BUTTON", 0x50010009, 0x50010009, true};
    case Kind::GroupBox: return {"BUTTON", 0x50030007, 0x50030007, true};
    case Kind::Text: return {"STATIC", 0x50000000, 0x50000000, false};
    case Kind::Icon: return {"STATIC", 0x50000003, 0x50000003, false};
    case Kind::Edit: return {"EDIT", 0x50810080, 0x508100A0, true};
    case Kind::ListBox: return {"LISTBOX", 0x50B101C1, 0x50B101C1, true};
    case Kind::SortedListBox: return {"LISTBOX", 0x50B101C3, 0x50B101C3, true};
    case Kind::ComboBox: return {"COMBOBOX", 0x50B10303, 0x50B10303, true};
    case Kind::MultiEdit: return {"EDIT", 0x50B11144, 0x50A11144, true};
  }
  return {"STATIC", 0x50000000, 0x50000000, false};
}

// The user font for what is made while the control-font flag is on.
void give_font(Handle h) {
  if (controls_state().control_font) user::send_message(h, user::msg::SetFont, text::user_font_handle(), 1);
}

// The dialog procedure of "LDIALOG": the dialog events of the window unit, reported as not
// handled so that the dialog manager's own handling always follows.
int32_t ldialog_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  window::dialog_events(dlg, m, wp, lp);
  return 0;
}

void reset_state() { controls_state() = ControlsState{}; }

}  // namespace

ControlsState& controls_state() {
  static ControlsState s;
  return s;
}

Handle create_control(Kind kind, Handle parent, std::string_view text, int x, int y, int width, int height) {
  // The parent must be a window: a stale or made-up handle makes nothing.
  if (!user::is_window(parent)) return 0;
  KindInfo k = info_of(kind);
  bool negative = height <= 0;
  user::CreateParams p;
  p.class_name = k.class_name;
  p.text = std::string(text);
  p.style = negative ? k.style_negative : k.style;
  p.x = x;
  p.y = y;
  p.width = kind == Kind::Icon ? 0 : width;
  p.height = kind == Kind::Icon ? 0 : std::abs(height);
  p.parent = parent;
  ControlsState& s = controls_state();
  p.id = k.takes_id ? s.next_id : 0;
  Handle h = user::create_window(p);
  if (!h) return 0;
  if (k.takes_id) ++s.next_id;
  if (kind != Kind::Icon) give_font(h);
  // An icon static shows the module's icon its text names, at the icon's size.
  if (kind == Kind::Icon)
    if (Handle icon = resources::icon_handle(resources::find_icon_by_text(text))) {
      user::send_message(h, user::stm::SetIcon, icon, 0);
      user::set_window_pos(h, 0, 0, 0, user::kIconSize, user::kIconSize,
                           user::swp::NoMove | user::swp::NoZOrder | user::swp::NoActivate);
    }
  return user::is_window(h) ? h : 0;
}

Handle create_ldialog(Handle owner, std::string_view caption, int x, int y, int width, int height) {
  if (owner && !user::is_window(owner)) return 0;
  const user::DialogTemplate* t = resources::find_dialog("LDIALOG");
  if (!t) return 0;
  Handle dlg = user::create_dialog(*t, owner, &ldialog_proc, 0);
  if (!dlg) return 0;
  user::set_window_text(dlg, caption);
  user::set_window_pos(dlg, 0, x, y, width, height, user::swp::NoZOrder | user::swp::NoActivate);
  if (!user::is_window(dlg)) return 0;
  user::show_window(dlg, user::sw::ShowNormal);
  give_font(dlg);
  if (!user::is_window(dlg)) return 0;
  report_dialog(dlg, "LDIALOG");
  return dlg;
}

Handle create_plain_dialog(Handle owner, std::string_view caption, int x, int y, int width, int height) {
  if (owner && !user::is_window(owner)) return 0;
  window::register_dialog_window_class();
  user::CreateParams p;
  p.class_name = window::kDialogWindowClass;
  p.text = std::string(caption);
  p.style = window::current_window_style();
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.parent = owner;
  Handle dlg = user::create_window(p);
  if (!dlg) return 0;
  user::show_window(dlg, user::sw::ShowNormal);
  if (!user::is_window(dlg)) return 0;
  report_dialog(dlg, "");
  return dlg;
}

void install_control_state() { core::add_run_start_hook(&reset_state); }

}  // namespace zintar::ui::controls
