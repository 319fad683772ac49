// The button class: push buttons, default push buttons, check boxes, three-state boxes,
// radio buttons and group boxes. A click is reported to the parent as a command message
// with the notification "clicked".
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/input_recording.h"
#include "platform/user/style_painter.h"
#include "platform/user/user.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace {

// State of one button, kept as its window data. During a mouse press, tracking lasts from button
// down to button up, while pressed follows whether the pointer is inside. The space key sets
// pressed alone.
struct ButtonData : WindowData {
  int check = 0;         // 0, 1, or 2 (indeterminate)
  bool pressed = false;  // drawn pushed in
  bool focused = false;
  bool tracking = false;  // the mouse button went down on it
  uint32_t press_line = 0;  // --record: the line of the input that pressed it
  Handle font = 0;
};

// Creates the state on first use, so a message that arrives before msg::Create finds it too.
// Window data of another type is replaced.
ButtonData& data(Handle h) {
  auto* d = dynamic_cast<ButtonData*>(window_data(h));
  if (!d) {
    set_window_data(h, std::make_unique<ButtonData>());
    d = static_cast<ButtonData*>(window_data(h));
  }
  return *d;
}

// The kind is in the low four bits of the style, the same bits that bm::SetStyle replaces.
uint32_t kind(Handle h) { return get_style(h) & 0x0F; }
bool is_radio(uint32_t k) { return k == bs::RadioButton || k == bs::AutoRadioButton; }
bool is_check(uint32_t k) { return k == bs::CheckBox || k == bs::AutoCheckBox || k == bs::ThreeState || k == bs::AutoThreeState; }

void notify(Handle h, uint16_t code) {
  Handle parent = get_parent(h);
  send_message(parent, msg::Command, static_cast<uint16_t>(get_dlg_ctrl_id(h)), make_long(h, code));
}

void paint(Handle h, Handle dc) {
  ButtonData& d = data(h);
  uint32_t k = kind(h);
  Rect r = get_client_rect(h);
  Handle brush = static_cast<Handle>(send_message(get_parent(h), msg::CtlColor, dc, make_long(h, kCtlColorBtn)));
  // The background is chosen in steps, the later one winning: system color, dialog color of the
  // 3-D look, then the parent's brush if it is solid. Only group boxes, radio buttons and check
  // boxes are drawn with it.
  gdi::ColorRef back = get_sys_color(is_check(k) || is_radio(k) || k == bs::GroupBox ? color::Window : color::BtnFace);
  if (style::three_d()) back = style::dialog_color();
  gdi::BrushInfo bi;
  if (brush && gdi::get_brush(brush, bi) && bi.style == gdi::kBsSolid && k != bs::PushButton && k != bs::DefPushButton)
    back = bi.color;
  // The previous font is selected back at the end, because the device context belongs to the
  // caller.
  Handle oldf = gdi::select_object(dc, d.font ? d.font : gdi::get_stock_object(gdi::kSystemFont));
  std::string text = get_window_text(h);
  unsigned st = 0;
  if (d.pressed) st |= style::kPressed;
  if (d.focused) st |= style::kFocused;
  if (!is_window_enabled(h)) st |= style::kDisabled;
  if (get_style(h) & bs::LeftText) st |= style::kTextLeft;
  if (d.check == 1) st |= style::kChecked;
  if (d.check == 2) st |= style::kIndeterminate;
  switch (k) {
    case bs::DefPushButton: style::draw_push_button(dc, r, text, st | style::kDefault); break;
    case bs::GroupBox: style::draw_group_box(dc, r, text, st, back); break;
    case bs::RadioButton:
    case bs::AutoRadioButton: style::draw_radio_button(dc, r, text, st, back); break;
    case bs::CheckBox:
    case bs::AutoCheckBox:
    case bs::ThreeState:
    case bs::AutoThreeState: style::draw_check_box(dc, r, text, st, back); break;
    default: style::draw_push_button(dc, r, text, st); break;
  }
  gdi::select_object(dc, oldf);
}

// Paints at once instead of leaving it to a later paint message, so a button shows its new state
// before the click is handled.
void redraw(Handle h) {
  invalidate_rect(h, nullptr, false);
  update_window(h);
}

// The automatic kinds change their own check state when clicked.
void clicked(Handle h) {
  uint32_t k = kind(h);
  ButtonData& d = data(h);
  // An automatic check box goes from 1 or 2 to 0 and from 0 to 1; a three-state box runs 0, 1, 2,
  // 0.
  if (k == bs::AutoCheckBox) d.check = d.check ? 0 : 1;
  else if (k == bs::AutoThreeState) d.check = (d.check + 1) % 3;
  else if (k == bs::AutoRadioButton) {
    // The other automatic radio buttons of the group lose their check.
    Handle parent = get_parent(h);
    std::vector<Handle> sib = child_windows(parent);  // creation order
    size_t me = std::find(sib.begin(), sib.end(), h) - sib.begin();
    // The group runs from the nearest sibling at or before this one with ws::Group up to the next
    // one with it. With A (Group), B, C (Group), D, a click on B starts at A, stops at C and
    // clears only A.
    size_t first = me;
    while (first > 0 && !(get_style(sib[first]) & ws::Group)) --first;
    for (size_t i = first; i < sib.size(); ++i) {
      if (i > first && (get_style(sib[i]) & ws::Group)) break;
      // Other controls and plain radio buttons inside the group are left alone. The message lets
      // each sibling redraw itself if its check changes.
      if (sib[i] != h && class_name(sib[i]) == class_name(h) && kind(sib[i]) == bs::AutoRadioButton)
        send_message(sib[i], bm::SetCheck, 0);
    }
    d.check = 1;
  }
  // Push buttons have no check to show and were already redrawn when released.
  if (k != bs::PushButton && k != bs::DefPushButton) redraw(h);
  // Recorded before the parent hears of it: what the parent does next comes after.
  record_press(h, d.press_line);
  // Comes last because the parent may destroy the button while handling it; nothing after this
  // uses the button's state.
  notify(h, bn::Clicked);
}

int32_t button_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: data(h); return 0;
    // Claims the background as erased; painting is left to msg::Paint.
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      paint(h, dc);
      end_paint(h, ps);
      return 0;
    }
    case msg::NcHitTest:
      // Lets the mouse through to the controls that the group box surrounds.
      if (kind(h) == bs::GroupBox) return ht::Transparent;
      return def_window_proc(h, m, wp, lp);
    case msg::GetDlgCode: {
      uint32_t k = kind(h);
      if (k == bs::GroupBox) return kDlgcStatic;
      if (k == bs::DefPushButton) return kDlgcButton | kDlgcDefPushButton;
      if (k == bs::PushButton) return kDlgcButton | kDlgcUndefPushButton;
      if (is_radio(k)) return kDlgcButton | kDlgcRadioButton;
      return kDlgcButton;
    }
    case msg::LButtonDown:
    case msg::LButtonDblClk:
      if (kind(h) == bs::GroupBox) return 0;
      // With the capture, the button-up message arrives here even when the mouse is released
      // outside. A double click counts as a further press, so quick clicks are not lost.
      set_capture(h);
      if (get_focus() != h) set_focus(h);
      data(h).tracking = true;
      data(h).pressed = true;
      // Noted at the press, since another input is being handled by the time of the release, when
      // clicked() records it.
      data(h).press_line = recorder().handling();
      redraw(h);
      return 0;
    case msg::MouseMove:
      if (data(h).tracking) {
        // Dragging off the button lifts it and dragging back pushes it in again; it is redrawn
        // only when that changes.
        bool in = get_client_rect(h).contains(unpack_point(lp));
        if (in != data(h).pressed) {
          data(h).pressed = in;
          redraw(h);
        }
      }
      return 0;
    case msg::LButtonUp: {
      ButtonData& d = data(h);
      if (!d.tracking) return 0;
      d.tracking = false;
      release_capture();
      bool was = d.pressed;
      d.pressed = false;
      redraw(h);
      // Releasing outside is no click. The window is checked again because redraw() sends the
      // parent a color message, and its handler could destroy the button.
      if (was && is_window(h)) clicked(h);
      return 0;
    }
    case msg::KeyDown:
      // A held key repeats this message; testing pressed lets only the first one count, so
      // press_line stays that of the real press.
      if (wp == vk::Space && !data(h).pressed) {
        data(h).pressed = true;
        data(h).press_line = recorder().handling();
        redraw(h);
      }
      return 0;
    case msg::KeyUp:
      if (wp == vk::Space && data(h).pressed) {
        data(h).pressed = false;
        redraw(h);
        clicked(h);
      }
      return 0;
    case msg::SetFocus:
      data(h).focused = true;
      redraw(h);
      return 0;
    case msg::KillFocus:
      data(h).focused = false;
      // Losing the focus cancels a press: with tracking and pressed cleared, the later mouse or
      // key release makes no click.
      if (data(h).tracking) {
        data(h).tracking = false;
        release_capture();
      }
      data(h).pressed = false;
      redraw(h);
      return 0;
    case msg::Enable:
      redraw(h);
      return 0;
    case msg::SetText: {
      // The default handling runs first so that the redraw shows the new text.
      int32_t r = def_window_proc(h, m, wp, lp);
      redraw(h);
      return r;
    }
    case msg::SetFont:
      // The font stays the sender's: it is only stored here, not deleted. 0 means the system font.
      data(h).font = wp;
      if (lp) redraw(h);
      return 0;
    case msg::GetFont: return data(h).font;
    case bm::GetCheck: return data(h).check;
    case bm::SetCheck: {
      uint32_t k = kind(h);
      int v = wp;
      // A value of 2 sent to a two-state button becomes 1. Push buttons and group boxes ignore the
      // message.
      if (v > 1 && !(k == bs::ThreeState || k == bs::AutoThreeState)) v = 1;
      if (is_check(k) || is_radio(k)) {
        if (data(h).check != v) {
          data(h).check = v;
          redraw(h);
        }
      }
      return 0;
    }
    case bm::GetState: {
      ButtonData& d = data(h);
      // The check is in the low two bits, pressed adds 4 and focused 8, so a checked button with
      // the focus answers 9.
      return d.check | (d.pressed ? 4 : 0) | (d.focused ? 8 : 0);
    }
    case bm::SetState:
      if (data(h).pressed != (wp != 0)) {
        data(h).pressed = wp != 0;
        redraw(h);
      }
      return 0;
    case bm::SetStyle: {
      uint32_t st = get_style(h);
      // Only the kind changes: low style bits of 0x23 with a wp of 9 become 0x29.
      set_window_long(h, gw::Style, static_cast<int32_t>((st & ~0x0Fu) | (wp & 0x0F)));
      if (lp) redraw(h);
      return 0;
    }
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_button_class() {
  // The redraw styles repaint the whole button when its size changes, as its drawing is laid out
  // from the client rectangle.
  register_class({"BUTTON", cs::HRedraw | cs::VRedraw, &button_proc, 0, 0, 0, 0});
}

}  // namespace zintar::platform::user
