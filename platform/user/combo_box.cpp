// The class "COMBOBOX": a closed field showing the selected text, with a button that drops a
// list down under it (the drop-down-list kind; the simple and drop-down kinds behave the
// same, without a field to type in). The list is a list box of its own that tells the combo
// box what the user chose; the combo messages are answered through it.
#include <algorithm>

#include "platform/user/control_support.h"
#include "platform/user/input_recording.h"
#include "platform/user/list_box.h"
#include "platform/user/style_painter.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace {

using namespace detail;

// Keeps the items and the selection in the list window alone; the field itself stores only its
// font, its focus and the state of dropping, and questions about items go to the list through
// to_list. Create makes the list hidden, drop_down places and shows it, and close_up hides it and
// reports the outcome to the parent. In between, the list sends kListSelChanged, kListChosen or
// kListCancelled back to combo_proc. Notifications are sent, not posted, so the parent's handler
// runs in the middle of these functions and may destroy the control; state used after one has to
// be fetched or checked again.
constexpr char kListClass[] = "ComboLBox";

struct ComboData : WindowData {
  Handle list = 0;
  int list_height = 0;  // the height of the dropped-down list
  bool dropped = false;
  bool focused = false;
  bool extended_ui = false;
  bool pressed = false;
  // The selection when the list went down, -1 for none. close_up goes back to it on a cancel and
  // compares with it to decide whether the selection changed.
  int sel_at_drop = -1;
  uint32_t drop_line = 0;  // --record: the line of the input that dropped the list down
  Handle font = 0;
};

ComboData* data(Handle h) { return control_state<ComboData>(h); }

// The text height plus six pixels for the border and the space around it: a font 16 high gives a
// field of 22.
int field_height(const ComboData& d) { return Measure(d.font).height() + 6; }

// Answers kCbErr when there is no list, as before Create has made it and after Destroy has cleared
// the handle, so callers need no check of their own.
int32_t to_list(Handle h, uint16_t m, uint16_t wp = 0, intptr_t lp = 0) {
  ComboData* d = data(h);
  if (!d || !is_window(d->list)) return kCbErr;
  return send_message(d->list, m, wp, lp);
}

int current(Handle h) { return static_cast<int>(to_list(h, lb::GetCurSel)); }

std::string item_text(Handle h, int i) {
  int32_t n = to_list(h, lb::GetTextLen, static_cast<uint16_t>(i));
  if (n < 0) return "";
  // One byte more than the text, for the terminating zero the list writes; the resize below cuts
  // it off again.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  to_list(h, lb::GetText, static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(s.data()));
  s.resize(static_cast<size_t>(n));
  return s;
}

Rect button_rect(Handle h) {
  Rect c = get_client_rect(h);
  int bw = get_system_metrics(sm::CxVScroll);
  return {std::max(c.left, c.right - bw), c.top, c.right, c.bottom};
}

void paint(Handle h, Handle dc) {
  ComboData* d = data(h);
  if (!d) return;
  Rect c = get_client_rect(h);
  Handle brush = control_colors(h, dc, kCtlColorEdit);
  gdi::fill_rect(dc, c, brush);
  Rect b = button_rect(h);
  // Field and button share one column of pixels; the button is drawn last and covers it.
  Rect field{c.left, c.top, b.left + 1, c.bottom};
  Rect in = style::draw_field_border(dc, field);
  bool enabled = is_window_enabled(h);
  Handle old = gdi::select_object(dc, font_or_system(d->font));
  int sel = current(h);
  Rect text{in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
  // The highlight and the focus rectangle appear only while the list is up; once it is down, the
  // field shows its text in plain colours.
  style::TextColors col = style::field_text_colors(d->focused && !d->dropped, !enabled);
  if (d->focused && !d->dropped) style::fill(dc, text, col.back);
  if (sel >= 0) {
    gdi::set_bk_mode(dc, gdi::kTransparent);
    gdi::set_text_color(dc, col.text);
    std::string t = item_text(h, sel);
    int th = Measure(d->font).height();
    gdi::ext_text_out(dc, text.left + 1, text.top + (text.height() - th) / 2, gdi::kEtoClipped, &text, t);
  }
  if (d->focused && !d->dropped) draw_focus_rect(dc, text);
  gdi::select_object(dc, old);
  style::draw_combo_button(dc, b, d->pressed || d->dropped, !enabled);
}

// Closes the list, keeping its selection when ok and restoring the earlier one otherwise. The
// dropped flag is cleared first, so a nested call set off by the release, the hiding or a
// notification returns at once.
void close_up(Handle h, bool ok) {
  ComboData* d = data(h);
  if (!d || !d->dropped) return;
  d->dropped = false;
  d->pressed = false;
  if (get_capture() == d->list) release_capture();
  show_window(d->list, sw::Hide);
  if (!ok) to_list(h, lb::SetCurSel, static_cast<uint16_t>(d->sel_at_drop));
  redraw_control(h);
  int now = current(h);
  // The person's choice from the list replaces the clicks and keys that made it; a list
  // closed without a choice keeps them.
  if (ok) record_item(h, "select", now, d->drop_line ? d->drop_line : recorder().handling());
  // Dropped at item 2 and closed on 5, the parent gets SelChange, SelEndOk and CloseUp; closed on
  // 2 again, only the last two; cancelled, SelEndCancel and CloseUp.
  if (ok && now != d->sel_at_drop) notify_parent(h, cbn::SelChange);
  if (!is_window(h)) return;
  notify_parent(h, ok ? cbn::SelEndOk : cbn::SelEndCancel);
  if (!is_window(h)) return;
  notify_parent(h, cbn::CloseUp);
}

void drop_down(Handle h) {
  ComboData* d = data(h);
  if (!d || d->dropped || !is_window(d->list)) return;
  // Sent before the items are counted and the list is sized, so a parent can fill the list in its
  // handler and still get the right height.
  notify_parent(h, cbn::DropDown);
  if (!(d = data(h))) return;
  d->dropped = true;
  d->drop_line = recorder().handling();
  d->sel_at_drop = current(h);
  Rect r = get_window_rect(h);
  int count = std::max<int>(1, to_list(h, lb::GetCount));
  int ih = std::max<int>(1, to_list(h, lb::GetItemHeight));
  // The list is as high as the combo box was made, or less for a short list.
  int height = std::min(d->list_height, count * ih + 2);
  // With a list_height of 98 and rows of 16, ten items give 98 (162 is cut down), three give 50,
  // and a list_height of 0 is raised to 18, so one row can be seen.
  height = std::max(height, ih + 2);
  Size scr = screen_size();
  int y = r.bottom;
  // Without room below, the list opens above the field: on a screen 480 high, a field from 440 to
  // 462 and a list of 98 would end at 560, so it starts at 342. It is never placed above the top
  // edge.
  if (y + height > scr.cy) y = std::max(0, r.top - height);
  set_window_pos(d->list, kHwndTop, r.left, y, r.width(), height, swp::NoActivate);
  show_window(d->list, sw::ShowNA);
  update_window(d->list);
  // With the capture, the list also gets the mouse input that falls outside it.
  set_capture(d->list);
  redraw_control(h);
}

// Moves the selection for a key pressed while the list is closed. Indexes beyond either end are
// clamped, and SelChange is sent only when the item really changes.
void select_by_user(Handle h, int i) {
  int before = current(h);
  int n = static_cast<int>(to_list(h, lb::GetCount));
  // The clamp needs at least one item, as its upper bound would otherwise lie below its lower one.
  if (n <= 0) return;
  i = std::clamp(i, 0, n - 1);
  if (i == before) return;
  to_list(h, lb::SetCurSel, static_cast<uint16_t>(i));
  record_item(h, "select", i, recorder().handling());
  redraw_control(h);
  notify_parent(h, cbn::SelChange);
}

int32_t combo_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: {
      ComboData* d = data(h);
      if (!d) return -1;
      uint32_t st = get_style(h);
      // The scroll bars of the style belong to the list; the field draws its own border.
      set_window_long(h, gw::Style, static_cast<int32_t>(st & ~(ws::VScroll | ws::HScroll | ws::Border)));
      Rect r = get_window_rect(h);
      int fh = field_height(*d);
      // What the creator's height leaves below the field: a box made 120 high with a field of 22
      // keeps 98 for the list.
      d->list_height = std::max(r.height() - fh, 0);
      // The list of the window: sorted when the combo box is, scrolled with a bar.
      CreateParams p;
      p.class_name = kListClass;
      // A popup is not clipped to the parent as a child would be, and without the visible style it
      // stays hidden until drop_down shows it.
      p.style = ws::Popup | ws::Border | ws::VScroll | lbs::HasStrings | lbs::NoIntegralHeight |
                ((st & cbs::Sort) ? uint32_t{lbs::Sort} : 0u);
      p.ex_style = ws_ex::Topmost;
      p.parent = get_top_level(h);
      p.x = r.left;
      p.y = r.bottom;
      p.width = r.width();
      p.height = std::max(d->list_height, 20);
      Handle list = create_window(p);
      if (!(d = data(h))) return -1;
      d->list = list;
      if (!list) return -1;
      // Tells the list which combo box to report to.
      send_message(list, kListSetCombo, h);
      // The combo box itself is as high as its field.
      set_window_pos(h, 0, 0, 0, r.width(), fh, swp::NoMove | swp::NoZOrder | swp::NoActivate | swp::FrameChanged);
      return 0;
    }
    case msg::Destroy: {
      ComboData* d = data(h);
      if (d && is_window(d->list)) {
        Handle l = d->list;
        // Cleared before the list is destroyed, so messages arriving meanwhile find no list and
        // get kCbErr.
        d->list = 0;
        destroy_window(l);
      }
      return 0;
    }
    // Nothing to erase, since paint fills the whole client area itself.
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      paint(h, dc);
      end_paint(h, ps);
      return 0;
    }
    case msg::GetDlgCode: {
      ComboData* d = data(h);
      int32_t code = kDlgcWantArrows | kDlgcWantChars;
      // While the list is down, Enter and Escape belong to it.
      if (d && d->dropped) code |= kDlgcWantAllKeys;
      return code;
    }
    case msg::SetFocus:
      if (ComboData* d = data(h)) d->focused = true;
      redraw_control(h);
      notify_parent(h, cbn::SetFocus);
      return 0;
    case msg::KillFocus:
      // Losing the focus counts as a cancel. The state is fetched anew afterwards because close_up
      // notifies the parent.
      close_up(h, false);
      if (ComboData* d = data(h)) d->focused = false;
      redraw_control(h);
      notify_parent(h, cbn::KillFocus);
      return 0;
    case msg::Enable: redraw_control(h); return 0;
    case msg::SetFont: {
      ComboData* d = data(h);
      if (!d) return 0;
      d->font = wp;
      to_list(h, msg::SetFont, wp, 0);
      Rect r = get_window_rect(h);
      // The field follows the new font's height; list_height stays as Create set it.
      set_window_pos(h, 0, 0, 0, r.width(), field_height(*d), swp::NoMove | swp::NoZOrder | swp::NoActivate);
      if (lp) redraw_control(h);
      return 0;
    }
    case msg::GetFont: {
      ComboData* d = data(h);
      return d ? d->font : 0;
    }
    case msg::GetTextLength: {
      int i = current(h);
      return i >= 0 ? to_list(h, lb::GetTextLen, static_cast<uint16_t>(i)) : 0;
    }
    case msg::GetText: {
      char* out = reinterpret_cast<char*>(lp);
      if (!out || wp == 0) return 0;
      int i = current(h);
      std::string t = i >= 0 ? item_text(h, i) : "";
      // Leaves room for the terminating zero: "Monday" into a buffer of 5 is copied as "Mond", and
      // 4 is returned.
      size_t n = std::min<size_t>(t.size(), static_cast<size_t>(wp) - 1);
      std::copy_n(t.begin(), n, out);
      out[n] = 0;
      return static_cast<int32_t>(n);
    }
    case msg::SetText: {
      // The field of a list kind shows an item: the text selects the item it names.
      const char* t = reinterpret_cast<const char*>(lp);
      // The start index 0xFFFF searches from the first item. A null text is looked up as an empty
      // one.
      int i = static_cast<int>(to_list(h, lb::FindStringExact, 0xFFFF, reinterpret_cast<intptr_t>(t ? t : "")));
      if (i < 0) return kCbErr;
      to_list(h, lb::SetCurSel, static_cast<uint16_t>(i));
      redraw_control(h);
      return 1;
    }
    case msg::LButtonDown:
    case msg::LButtonDblClk: {
      if (get_focus() != h) set_focus(h);
      ComboData* d = data(h);
      if (!d) return 0;
      // A click on the field while the list is down accepts the current selection, as F4 does.
      if (d->dropped) close_up(h, true);
      else drop_down(h);
      return 0;
    }
    case msg::KeyDown: {
      ComboData* d = data(h);
      if (!d) return 0;
      bool alt = get_key_state(vk::Menu) < 0;
      if (wp == vk::F4 || (alt && (wp == vk::Down || wp == vk::Up))) {
        if (d->dropped) close_up(h, true);
        else drop_down(h);
        return 0;
      }
      if (d->dropped) {
        if (wp == vk::Return || wp == vk::Escape) close_up(h, wp == vk::Return);
        else to_list(h, msg::KeyDown, wp, lp);
        return 0;
      }
      int i = current(h), n = static_cast<int>(to_list(h, lb::GetCount));
      switch (wp) {
        case vk::Up: case vk::Left: select_by_user(h, i < 0 ? 0 : i - 1); break;
        // With nothing selected i is -1, so Down picks item 0.
        case vk::Down: case vk::Right: select_by_user(h, i + 1); break;
        case vk::Prior: select_by_user(h, i - 8); break;
        // A page is eight items whatever the list's height: from item 5 of 10 the target 13 is
        // clamped to 9.
        case vk::Next: select_by_user(h, i + 8); break;
        case vk::Home: select_by_user(h, 0); break;
        case vk::End: select_by_user(h, n - 1); break;
        default: break;
      }
      return 0;
    }
    case msg::Char: {
      if (wp < ' ') return 0;
      char c[2] = {static_cast<char>(wp), 0};
      // The search begins after the current item, so typing the same letter again steps through
      // the items that start with it.
      int i = static_cast<int>(to_list(h, lb::FindString, static_cast<uint16_t>(current(h)), reinterpret_cast<intptr_t>(c)));
      if (i < 0) return 0;
      ComboData* d = data(h);
      if (d && d->dropped) {
        // No notification here: close_up compares with sel_at_drop and reports the change once.
        to_list(h, lb::SetCurSel, static_cast<uint16_t>(i));
      } else {
        select_by_user(h, i);
      }
      return 0;
    }
    case kListSelChanged: redraw_control(h); return 0;
    case kListChosen: close_up(h, true); return 0;
    case kListCancelled: close_up(h, false); return 0;

    case cb::AddString: return to_list(h, lb::AddString, 0, lp);
    case cb::InsertString: return to_list(h, lb::InsertString, wp, lp);
    case cb::DeleteString: {
      int32_t r = to_list(h, lb::DeleteString, wp);
      redraw_control(h);
      return r;
    }
    case cb::ResetContent:
      to_list(h, lb::ResetContent);
      redraw_control(h);
      return 0;
    case cb::GetCount: return to_list(h, lb::GetCount);
    case cb::GetCurSel: return to_list(h, lb::GetCurSel);
    case cb::SetCurSel: {
      // A selection made by the program is redrawn but not notified, unlike one made by the user.
      int32_t r = to_list(h, lb::SetCurSel, wp);
      redraw_control(h);
      return r;
    }
    case cb::GetLbText: return to_list(h, lb::GetText, wp, lp);
    case cb::GetLbTextLen: return to_list(h, lb::GetTextLen, wp);
    case cb::FindString: return to_list(h, lb::FindString, wp, lp);
    case cb::FindStringExact: return to_list(h, lb::FindStringExact, wp, lp);
    case cb::SelectString: {
      int32_t r = to_list(h, lb::SelectString, wp, lp);
      redraw_control(h);
      return r;
    }
    case cb::GetItemData: return to_list(h, lb::GetItemData, wp);
    case cb::SetItemData: return to_list(h, lb::SetItemData, wp, lp);
    // 0xFFFF asks for the height of the field, other values for that of a list row.
    case cb::GetItemHeight: return wp == 0xFFFF ? field_height(*data(h)) : to_list(h, lb::GetItemHeight);
    case cb::SetItemHeight: return to_list(h, lb::SetItemHeight, 0, lp);
    case cb::ShowDropDown:
      if (wp) drop_down(h);
      else close_up(h, false);
      return 1;
    case cb::GetDroppedState: {
      ComboData* d = data(h);
      return d && d->dropped ? 1 : 0;
    }
    case cb::GetDroppedControlRect: {
      ComboData* d = data(h);
      auto* out = reinterpret_cast<Rect*>(lp);
      if (!d || !out) return kCbErr;
      Rect r = get_window_rect(h);
      *out = {r.left, r.top, r.right, r.bottom + d->list_height};
      return 1;
    }
    case cb::SetExtendedUi:
      if (ComboData* d = data(h)) d->extended_ui = wp != 0;
      return 0;
    case cb::GetExtendedUi: {
      ComboData* d = data(h);
      return d && d->extended_ui ? 1 : 0;
    }
    // The list kinds have no field to type in.
    case cb::GetEditSel:
    case cb::SetEditSel:
    case cb::LimitText:
    case cb::Dir: return kCbErr;
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_combo_box_class() {
  // With DblClks the second of two quick clicks arrives as LButtonDblClk, which combo_proc treats
  // like a single one, so each click toggles the list.
  register_class({"COMBOBOX", cs::DblClks, &combo_proc, 0, 0, 0, 0});
  // The dropped-down list: a list box that belongs to a combo box.
  ClassInfo list{kListClass, cs::DblClks | cs::SaveBits, list_box_proc(), 0, 0, 0, 0};
  register_class(list);
}

}  // namespace zintar::platform::user
