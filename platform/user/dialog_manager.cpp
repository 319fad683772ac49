#include "platform/user/dialog_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/style_painter.h"
#include "platform/user/input_recording.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace {

struct DialogData : WindowData {
  DlgProc proc = nullptr;
  uint16_t def_id = kIdOk;
  Handle saved_focus = 0;
  bool ended = false;
  int result = 0;
  Handle font = 0;
  bool owns_font = false;  // made for it from its template: deleted with it
  Handle home_default = 0;  // the default button while no push button has the focus
  bool home_known = false;
};

DialogData* dialog_data(Handle dlg) {
  auto* d = dynamic_cast<DialogData*>(window_data(dlg));
  if (!d && is_window(dlg)) {
    set_window_data(dlg, std::make_unique<DialogData>());
    d = static_cast<DialogData*>(window_data(dlg));
  }
  return d;
}

// The controls of a dialog in creation order (the order the keyboard walks).
std::vector<Handle> controls(Handle dlg) { return child_windows(dlg); }

bool usable(Handle h) { return is_window_visible(h) && is_window_enabled(h); }

Handle first_tab(Handle dlg) {
  for (Handle c : controls(dlg))
    if (usable(c) && (get_style(c) & ws::TabStop)) return c;
  return 0;
}

Handle button_of(Handle dlg, uint16_t id) { return get_dlg_item(dlg, id); }

bool has_mnemonic(const std::string& text, uint8_t ch) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '&' && text[i + 1] != '&')
      return std::toupper(static_cast<unsigned char>(text[i + 1])) == std::toupper(ch);
  return false;
}

bool is_push(Handle c) {
  uint32_t k = get_style(c) & 0x0F;
  return class_name(c) == "BUTTON" && (k == bs::PushButton || k == bs::DefPushButton);
}

void set_push_look(Handle c, bool def) {
  uint32_t k = get_style(c) & 0x0F;
  if (def && k == bs::PushButton) send_message(c, bm::SetStyle, bs::DefPushButton, 1);
  if (!def && k == bs::DefPushButton) send_message(c, bm::SetStyle, bs::PushButton, 1);
}

// A push button with the focus is the default one while it has it; when the focus goes to
// another kind of control, the dialog's default button is the default again.
void move_default(Handle dlg, Handle focus) {
  DialogData* d = dialog_data(dlg);
  if (!d) return;
  if (!d->home_known || !is_window(d->home_default)) {
    // The button of the default identifier, or else the one made as the default button.
    d->home_known = true;
    Handle def = get_dlg_item(dlg, d->def_id);
    d->home_default = def && is_push(def) ? def : 0;
    if (!d->home_default)
      for (Handle c : controls(dlg))
        if (is_push(c) && (get_style(c) & 0x0F) == bs::DefPushButton) {
          d->home_default = c;
          break;
        }
  }
  Handle wanted = focus && is_push(focus) && is_child(dlg, focus) ? focus : d->home_default;
  for (Handle c : controls(dlg))
    if (is_push(c)) set_push_look(c, c == wanted);
}

// A button clicked from the keyboard, as the space bar clicks it: automatic kinds change
// their check (an automatic radio button unchecks the others of its group) and the parent
// hears of the click.
void click_button(Handle c) {
  send_message(c, msg::KeyDown, vk::Space);
  if (is_window(c)) send_message(c, msg::KeyUp, vk::Space);
}

void focus_control(Handle dlg, Handle c) {
  if (!c) return;
  set_focus(c);
  move_default(dlg, c);
  // An automatic radio button reached with the keys is checked as a click checks it.
  int32_t code = send_message(c, msg::GetDlgCode);
  if ((code & kDlgcRadioButton) && (get_style(c) & 0x0F) == bs::AutoRadioButton && !send_message(c, bm::GetCheck))
    click_button(c);
}

}  // namespace

Handle next_tab_item(Handle dlg, Handle from, bool previous) {
  std::vector<Handle> c = controls(dlg);
  if (c.empty()) return 0;
  if (previous) std::reverse(c.begin(), c.end());
  size_t start = std::find(c.begin(), c.end(), from) - c.begin();
  for (size_t k = 1; k <= c.size(); ++k) {
    Handle h = c[(start + k) % c.size()];
    if (usable(h) && (get_style(h) & ws::TabStop)) return h;
  }
  return from;
}

Handle next_group_item(Handle dlg, Handle from, bool previous) {
  std::vector<Handle> c = controls(dlg);
  size_t me = std::find(c.begin(), c.end(), from) - c.begin();
  if (me >= c.size()) return from;
  size_t first = me;
  while (first > 0 && !(get_style(c[first]) & ws::Group)) --first;
  size_t last = me + 1;
  while (last < c.size() && !(get_style(c[last]) & ws::Group)) ++last;
  size_t n = last - first;
  for (size_t k = 1; k < n; ++k) {
    size_t i = previous ? first + (me - first + n - k) % n : first + (me - first + k) % n;
    if (usable(c[i])) return c[i];
  }
  return from;
}

void set_dialog_proc(Handle dlg, DlgProc proc) {
  if (DialogData* d = dialog_data(dlg)) d->proc = proc;
}

int32_t def_dialog_proc(Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
  DialogData* d = dialog_data(dlg);
  if (d && d->proc) {
    if (int32_t r = d->proc(dlg, m, wp, lp)) {
      if (m == msg::CtlColor) return r;
      return get_window_long(dlg, 0);
    }
    d = dialog_data(dlg);
    if (!d) return 0;
  }
  switch (m) {
    case msg::EraseBkgnd:
      if (class_name(dlg) == kDialogClass) {
        style::fill_dialog(static_cast<Handle>(wp), get_client_rect(dlg));
        return 1;
      }
      return def_window_proc(dlg, m, wp, lp);
    case msg::Close: {
      Handle cancel = button_of(dlg, kIdCancel);
      if (!cancel || is_window_enabled(cancel)) send_message(dlg, msg::Command, kIdCancel, make_long(cancel, bn::Clicked));
      return 0;
    }
    case msg::Activate:
      if (wp == kWaInactive) {
        Handle f = get_focus();
        if (f && is_child(dlg, f)) d->saved_focus = f;
      } else {
        Handle f = is_window(d->saved_focus) && is_child(dlg, d->saved_focus) ? d->saved_focus : first_tab(dlg);
        if (f) set_focus(f);
        else def_window_proc(dlg, m, wp, lp);
      }
      return 0;
    case msg::SetFocus: {
      Handle f = is_window(d->saved_focus) && is_child(dlg, d->saved_focus) ? d->saved_focus : first_tab(dlg);
      if (f) set_focus(f);
      return 0;
    }
    case msg::CtlColor:
      // In the 3-D look the dialog's face is grey and so are the controls that stand on
      // it; edit fields and lists keep the window colour inside their sunken frames.
      if (style::three_d() && hi_word(lp) != kCtlColorEdit && hi_word(lp) != kCtlColorListBox) {
        Handle dc = static_cast<Handle>(wp);
        gdi::set_bk_color(dc, get_sys_color(color::BtnFace));
        gdi::set_text_color(dc, get_sys_color(color::BtnText));
        return get_sys_color_brush(color::BtnFace);
      }
      return def_window_proc(dlg, m, wp, lp);
    case msg::SetFont:
      if (d->owns_font && d->font && d->font != wp) gdi::delete_object(d->font);
      d->font = wp;
      d->owns_font = false;
      return 0;
    case msg::GetFont: return d->font;
    case msg::NcDestroy:
      if (d->owns_font && d->font) gdi::delete_object(d->font);
      d->font = 0;
      d->owns_font = false;
      return def_window_proc(dlg, m, wp, lp);
    case dm::GetDefId: return make_long(d->def_id, kDcHasDefId);
    case dm::SetDefId:
      d->def_id = wp;
      d->home_known = false;
      move_default(dlg, get_focus());
      return 1;
    default: return def_window_proc(dlg, m, wp, lp);
  }
}

bool is_dialog_message(Handle dlg, const Message& m) {
  if (!is_window(dlg) || !m.hwnd || (m.hwnd != dlg && !is_child(dlg, m.hwnd))) return false;
  InputBeingHandled input(m);
  if (m.message == msg::KeyDown) {
    auto* mm = const_cast<Message*>(&m);
    int32_t code = send_message(m.hwnd, msg::GetDlgCode, m.wparam, reinterpret_cast<intptr_t>(mm));
    bool shift = get_key_state(vk::Shift) < 0;
    switch (m.wparam) {
      case vk::Tab:
        if (code & (kDlgcWantTab | kDlgcWantAllKeys)) break;
        focus_control(dlg, next_tab_item(dlg, get_focus(), shift));
        return true;
      case vk::Left:
      case vk::Up:
      case vk::Right:
      case vk::Down:
        if (code & (kDlgcWantArrows | kDlgcWantAllKeys)) break;
        focus_control(dlg, next_group_item(dlg, get_focus(), m.wparam == vk::Left || m.wparam == vk::Up));
        return true;
      case vk::Return:
        if (code & kDlgcWantAllKeys) break;
        // Enter stands for the default button: a command with the long parameter 0.
        send_message(dlg, msg::Command, static_cast<uint16_t>(lo_word(send_message(dlg, dm::GetDefId))), 0);
        return true;
      case vk::Escape:
        if (code & kDlgcWantAllKeys) break;
        send_message(dlg, msg::Command, kIdCancel, 0);
        return true;
      default:
        break;
    }
  } else if (m.message == msg::Char || m.message == msg::SysChar) {
    int32_t code = send_message(m.hwnd, msg::GetDlgCode, m.wparam, 0);
    bool wants = m.message == msg::Char && (code & (kDlgcWantChars | kDlgcWantAllKeys));
    if (!wants && m.wparam > ' ') {
      for (Handle c : controls(dlg)) {
        if (!usable(c) || !has_mnemonic(get_window_text(c), static_cast<uint8_t>(m.wparam))) continue;
        int32_t cc = send_message(c, msg::GetDlgCode);
        if (cc & kDlgcButton) {
          // The button of a mnemonic is clicked: a check box changes, a push button acts.
          bool radio = (cc & kDlgcRadioButton) != 0;
          focus_control(dlg, c);
          if (!radio && is_window(c)) click_button(c);
        } else {
          // A label gives the focus to the control after it.
          focus_control(dlg, next_tab_item(dlg, c, false));
        }
        return true;
      }
      if (m.message == msg::SysChar) return true;
    }
  }
  translate_message(m);
  dispatch_message(m);
  return true;
}

int run_modal(Handle dlg, Handle owner, int if_gone) {
  DialogData* d = dialog_data(dlg);
  if (!d) return if_gone;
  // An end asked for before the loop (in the initial-dialog message) ends it at once.
  bool owner_was_enabled = owner && is_window_enabled(owner);
  if (owner_was_enabled) enable_window(owner, false);
  show_window(dlg, sw::ShowNormal);
  Message m;
  int result = if_gone;
  for (;;) {
    d = dialog_data(dlg);
    if (!d) break;
    if (d->ended) {
      result = d->result;
      break;
    }
    if (!get_message(m)) {
      post_quit_message(m.wparam);
      break;
    }
    if (!is_dialog_message(dlg, m)) {
      translate_message(m);
      dispatch_message(m);
    }
  }
  if (owner_was_enabled && is_window(owner)) enable_window(owner, true);
  if (is_window(dlg)) destroy_window(dlg);
  if (owner && is_window(owner) && is_window_visible(owner)) set_active_window(owner);
  return result;
}

void end_modal(Handle dlg, int result) {
  if (DialogData* d = dialog_data(dlg)) {
    d->ended = true;
    d->result = result;
    // Wakes the modal loop if it waits for input.
    post_message(dlg, msg::Null);
  }
}

void adopt_dialog_font(Handle dlg, Handle font) {
  if (DialogData* d = dialog_data(dlg)) {
    d->font = font;
    d->owns_font = font != 0;
  }
}

Handle dialog_font(Handle dlg) {
  auto* d = dynamic_cast<DialogData*>(window_data(dlg));
  return d ? d->font : 0;
}

void register_dialog_class() {
  register_class({kDialogClass, cs::SaveBits, &def_dialog_proc, kDialogExtra, 0, 0, static_cast<Handle>(color::Window + 1)});
}

}  // namespace zintar::platform::user
