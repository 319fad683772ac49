// Dialogs and menus made from templates, and dialog units.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"

namespace zintar::platform::user {
namespace {

// Answers 0 for a missing or empty face, which the callers take as the system font. Any other font
// belongs to the caller.
Handle make_font(const char* face, int points) {
  if (!face || !*face) return 0;
  // Points at the screen's resolution, as a character height (negative: without leading).
  Handle screen = gdi::create_compatible_dc(0);
  int dpi = screen ? gdi::get_device_caps(screen, gdi::kLogPixelsY) : 96;
  if (screen) gdi::delete_dc(screen);
  font::FontRequest r;
  // Adding 36 before dividing by 72 rounds to the nearest pixel: 8 points at 96 dots per inch give
  // 804 / 72 = 11, so the height is -11.
  r.height = -((points * dpi + 36) / 72);
  r.face = face;
  // The dialog fonts are drawn bold, as the system font is.
  r.weight = std::string(face) == "Helv" || std::string(face) == "MS Sans Serif" ? 700 : 400;
  return gdi::create_font(r);
}

}  // namespace

Size dialog_base_units(Handle font) {
  Handle dc = gdi::create_compatible_dc(0);
  if (!dc) return {8, 16};
  Handle old = gdi::select_object(dc, font ? font : gdi::get_stock_object(gdi::kSystemFont));
  font::Metrics m;
  gdi::get_text_metrics(dc, m);
  Size ext = gdi::get_text_extent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The old font goes back in first, so the caller's font is not left selected in a context that
  // is being deleted.
  gdi::select_object(dc, old);
  gdi::delete_dc(dc);
  // Dividing by 26 gives twice the average width of the 52 letters, and the rest halves it with
  // rounding: an extent of 390 gives 15, then 8.
  int avg = (ext.cx / 26 + 1) / 2;
  return {avg > 0 ? avg : 8, m.height > 0 ? m.height : 16};
}

Rect dialog_units_to_pixels(Handle font, const Rect& u) {
  Size b = dialog_base_units(font);
  auto px = [&](int v) { return v * b.cx / 4; };
  auto py = [&](int v) { return v * b.cy / 8; };
  // Edges are converted, not sizes, so controls that share an edge in units share it in pixels. A
  // width can therefore vary by a pixel: at a base width of 7, units 1 to 3 become pixels 1 to 5,
  // while 0 to 2 become 0 to 3.
  return {px(u.left), py(u.top), px(u.right), py(u.bottom)};
}

Handle create_dialog(const DialogTemplate& t, Handle owner, DlgProc proc, intptr_t param) {
  Handle font = make_font(t.font_face, t.font_points);
  Rect du{t.x, t.y, t.x + t.cx, t.y + t.cy};
  Rect r = dialog_units_to_pixels(font, du);
  CreateParams p;
  p.class_name = t.class_name && *t.class_name ? t.class_name : kDialogClass;
  p.text = t.caption ? t.caption : "";
  p.style = t.style & ~ws::Visible;
  if (t.style & ds::ModalFrame) p.ex_style |= ws_ex::DlgModalFrame;
  p.parent = owner;
  // Positions count from the owner's client area unless the template aligns absolutely.
  Point org{0, 0};
  if (owner && !(t.style & ds::AbsAlign) && !(t.style & ws::Child)) org = client_to_screen(owner, {0, 0});
  p.x = org.x + r.left;
  p.y = org.y + r.top;
  p.width = r.width();
  p.height = r.height();
  Handle dlg = create_window(p);
  if (!dlg) {
    // No dialog has adopted the font yet, so it must be deleted here.
    if (font) gdi::delete_object(font);
    return 0;
  }
  // The template's size is the client area's: the frame comes on top.
  Rect wr = get_window_rect(dlg), cr = get_client_rect(dlg);
  int fw = wr.width() - cr.width(), fh = wr.height() - cr.height();
  Rect in_parent = wr;
  if (t.style & ws::Child) {
    Point o = client_to_screen(get_parent(dlg), {0, 0});
    in_parent = wr.offset(-o.x, -o.y);
  }
  // A child is moved in its parent's coordinates, hence the conversion above. A 300 x 200 template
  // whose frame takes 8 x 27 ends up 308 x 227.
  move_window(dlg, in_parent.left, in_parent.top, r.width() + fw, r.height() + fh, false);
  // Set only now, so the procedure does not see the messages of creating and sizing the window.
  if (proc) set_dialog_proc(dlg, proc);
  if (font) {
    // This order matters: the dialog's handling of the font message marks the font as not its own,
    // and adopting it afterwards makes the dialog delete it at the end. The other way round,
    // nobody would.
    send_message(dlg, msg::SetFont, font, 0);
    adopt_dialog_font(dlg, font);
  }
  // Creating a control can run code that destroys the dialog, so it is checked before each item.
  for (int i = 0; i < t.item_count && is_window(dlg); ++i) {
    const DialogItemTemplate& it = t.items[i];
    Rect ir = dialog_units_to_pixels(font, {it.x, it.y, it.x + it.cx, it.y + it.cy});
    CreateParams c;
    c.class_name = it.class_name;
    c.text = it.text ? it.text : "";
    c.style = it.style | ws::Child;
    c.x = ir.left;
    c.y = ir.top;
    c.width = ir.width();
    c.height = ir.height();
    c.parent = dlg;
    c.id = it.id;
    Handle ctl = create_window(c);
    if (ctl && font) send_message(ctl, msg::SetFont, font, 0);
  }
  if (!is_window(dlg)) return 0;
  // The dialog is still hidden: its controls count by their own visible style.
  Handle first = 0;
  for (Handle c : child_windows(dlg))
    if ((get_style(c) & (ws::Visible | ws::TabStop)) == (ws::Visible | ws::TabStop) && is_window_enabled(c)) {
      first = c;
      break;
    }
  // An answer of 0 means the procedure has placed the focus itself. It may also have destroyed the
  // control or the whole dialog, so both are checked again.
  if (send_message(dlg, msg::InitDialog, first, param) && first && is_window(first)) set_focus(first);
  if (!is_window(dlg)) return 0;
  if (t.style & ws::Visible) show_window(dlg, sw::ShowNormal);
  return dlg;
}

int dialog_box(const DialogTemplate& t, Handle owner, DlgProc proc, intptr_t param) {
  DialogTemplate hidden = t;
  // Kept hidden in a copy of the template, because run_modal() shows the dialog itself once the
  // owner is disabled.
  hidden.style &= ~ws::Visible;
  Handle dlg = create_dialog(hidden, owner, proc, param);
  if (!dlg) return -1;
  return run_modal(dlg, owner, -1);
}

Handle load_menu(const MenuTemplate& t) {
  Handle bar = create_menu();
  if (!bar) return 0;
  // The menus open at each level while the template is read.
  Handle open[8] = {bar};
  for (int i = 0; i < t.item_count; ++i) {
    const MenuItemTemplate& it = t.items[i];
    // A pop-up at level n opens level n + 1, so level 6 is the last that fits the eight entries.
    // Items whose level has no open menu are skipped.
    if (it.level >= 7 || !open[it.level]) continue;
    Handle into = open[it.level];
    if (it.flags & mf::Popup) {
      Handle pop = create_popup_menu();
      append_menu(into, it.flags, static_cast<uint16_t>(pop), it.text ? it.text : "");
      // Items of the next level go into this pop-up until another one at the same level replaces
      // it: levels 0, 1, 1, 0, 1 with pop-ups at level 0 make two menus, of two items and one.
      open[it.level + 1] = pop;
    } else {
      append_menu(into, it.flags, it.id, it.text ? it.text : "");
    }
  }
  return bar;
}

}  // namespace zintar::platform::user
