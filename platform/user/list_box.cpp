// The class "LISTBOX": a list of texts with one selected item, unsorted or sorted, with tab
// stops in items, the window's scroll bars, the mouse and the keyboard, and the
// selection-change and double-click notifications. A combo box drops one of these down.
#include <algorithm>
#include <cctype>

#include "platform/user/control_support.h"
#include "platform/user/input_recording.h"
#include "platform/user/list_box.h"
#include "platform/user/style_painter.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace detail {
namespace {

// The data value belongs to the program: it is stored and handed back by messages and not used by
// the list itself.
struct Item {
  std::string text;
  int32_t data = 0;
};

// The state of one list box, reached through data(h). cur is -1 when nothing is selected, while
// caret is never negative. Sending a message to a parent or combo box can end with the window
// destroyed and this state gone, so code that goes on after such a call fetches data(h) again and
// tests it.
struct ListData : WindowData {
  std::vector<Item> items;
  int cur = -1;     // the selected item
  int caret = 0;    // the item with the focus rectangle
  int top = 0;      // the first item shown
  int hext = 0;     // horizontal extent in pixels
  int hpos = 0;     // pixels scrolled to the left
  int item_height = 0;  // 0: the font's height
  Handle font = 0;
  bool focused = false;
  bool tracking = false;
  bool wants_v = false, wants_h = false;  // the styles it was made with
  std::vector<int> tabs;  // pixels
  Handle combo = 0;       // the combo box a dropped-down list belongs to
  // Mutable because item_height fills this cache through a const reference.
  mutable int font_height = 0;     // measured once per font
  mutable Handle measured_font = 0;
};

ListData* data(Handle h) { return control_state<ListData>(h); }
uint32_t lstyle(Handle h) { return get_style(h); }
bool notifies(Handle h) { return (lstyle(h) & lbs::Notify) != 0; }

// A height set by message wins; otherwise the font is measured once and the result kept until the
// font handle changes.
int item_height(Handle, const ListData& d) {
  if (d.item_height > 0) return d.item_height;
  // The test for a height of 0 makes the first measurement happen even when the font is 0, which
  // equals the initial measured_font.
  if (d.font_height <= 0 || d.measured_font != d.font) {
    d.font_height = Measure(d.font).height();
    d.measured_font = d.font;
  }
  return d.font_height;
}

// Counts whole rows only: 50 pixels with rows of 16 give 3. It is at least 1, so a list lower than
// one row can still show an item.
int visible_items(Handle h, const ListData& d) {
  int ih = item_height(h, d);
  int n = get_client_rect(h).height() / std::max(ih, 1);
  return std::max(n, 1);
}

const char* text_of(intptr_t lp) {
  const char* t = reinterpret_cast<const char*>(lp);
  return t ? t : "";
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  return compare_list_texts(text.substr(0, prefix.size()), prefix) == 0;
}

// The bars follow the contents; the frame is drawn again only when a bar changed.
void update_scroll_bars(Handle h) {
  ListData* d = data(h);
  if (!d || !is_window(h)) return;
  bool moved = false;
  // Remembers whether either bar changed in either pass.
  auto set_bar = [&](int bar, int max, int pos) { moved |= sync_scroll_bar(h, bar, max, pos); };
  // Showing or hiding one bar changes the room of the other: twice settles it.
  for (int pass = 0; pass < 2; ++pass) {
    // Fetched afresh in each pass and after the first bar, since changing a bar may lead back into
    // the window's procedure.
    d = data(h);
    if (!d) return;
    int count = static_cast<int>(d->items.size());
    int vis = visible_items(h, *d);
    // The largest top that still fills the window: 10 items with 4 visible give 6. Clamping top
    // here also repairs it after items were removed or the window grew.
    int vmax = std::max(0, count - vis);
    d->top = std::clamp(d->top, 0, vmax);
    if (d->wants_v) set_bar(sb::Vert, vmax, d->top);
    d = data(h);
    if (!d) return;
    int width = get_client_rect(h).width();
    // An extent of 300 in a client area 200 wide lets hpos go up to 100.
    int hmax = std::max(0, d->hext - width);
    d->hpos = std::clamp(d->hpos, 0, hmax);
    if (d->wants_h) set_bar(sb::Horz, hmax, d->hpos);
  }
  if (moved) redraw_frame_later(h);
}

void changed(Handle h) {
  // The bars come first because updating them may correct top and hpos, which painting uses.
  update_scroll_bars(h);
  redraw_control(h);
}

// Scrolls no further than needed: with top at 0 and 4 rows visible, item 6 sets top to 3.
void show_item(Handle h, int i) {
  ListData* d = data(h);
  if (!d || i < 0) return;
  int vis = visible_items(h, *d);
  if (i < d->top) d->top = i;
  else if (i >= d->top + vis) d->top = i - vis + 1;
  update_scroll_bars(h);
}

// The result is not limited to items that exist, so callers test or clamp it. With top at 3 and
// rows of 16, y = 35 gives item 5; a point above the client area gives top - 1.
int item_at(Handle h, const ListData& d, Point p) {
  int ih = std::max(item_height(h, d), 1);
  int i = d.top + (p.y >= 0 ? p.y / ih : -1);
  return i;
}

// Selects an item as the user does: shown, and the parent told when it changed.
void user_select(Handle h, int i, bool tell) {
  ListData* d = data(h);
  if (!d || d->items.empty()) return;
  i = std::clamp(i, 0, static_cast<int>(d->items.size()) - 1);
  // Compared before cur is overwritten, because it decides below whether anybody is told.
  bool moved = i != d->cur;
  d->cur = i;
  d->caret = i;
  // The person's choice, by mouse or key, even of the item already chosen; a combo box's
  // list leaves it to the combo box.
  if (tell && !d->combo) record_item(h, "select", i, recorder().handling());
  show_item(h, i);
  redraw_control(h);
  if (moved && tell) {
    // The state is fetched again after the scrolling and drawing. A dropped-down list tells its
    // combo box directly; any other tells its parent, and only with the Notify style.
    if (ListData* again = data(h); again && again->combo) send_message(again->combo, kListSelChanged, static_cast<uint16_t>(i));
    else if (notifies(h)) notify_parent(h, lbn::SelChange);
  }
}

int insert_at(Handle h, int index, const char* text, bool sort) {
  ListData* d = data(h);
  if (!d) return kLbErr;
  int count = static_cast<int>(d->items.size());
  // The limit keeps every item number within the signed 16 bits in which the messages carry it.
  if (count >= 32767) return kLbErrSpace;
  if (sort) {
    std::string_view t(text);
    // The search presumes that the items are already in order. A text equal to existing ones goes
    // after them.
    index = static_cast<int>(std::upper_bound(d->items.begin(), d->items.end(), t,
                                              [](std::string_view a, const Item& b) { return compare_list_texts(a, b.text) < 0; }) -
                             d->items.begin());
  } else if (index == -1 || index == 0xFFFF) {
    index = count;
  } else if (index < 0 || index > count) {
    return kLbErr;
  }
  d->items.insert(d->items.begin() + index, Item{text, 0});
  // Keeps the selection on the same item: an insertion at 2 moves a cur of 4 to 5. A cur of -1 is
  // below every index and stays.
  if (d->cur >= index) ++d->cur;
  // count is the number before the insertion, so the first item of an empty list gets the caret at
  // 0.
  if (d->caret >= index && count > 0) ++d->caret;
  changed(h);
  return index;
}

// Searches from the item after start, wraps round, and tries start itself last: with 5 items and
// start 3 the order is 4, 0, 1, 2, 3. A start of -1, or one out of range, begins at item 0.
int find(const ListData& d, int start, std::string_view prefix, bool exact) {
  int n = static_cast<int>(d.items.size());
  if (n == 0) return kLbErr;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::string& t = d.items[static_cast<size_t>(i)].text;
    if (exact ? compare_list_texts(t, prefix) == 0 : starts_with_nocase(t, prefix)) return i;
  }
  return kLbErr;
}

void paint(Handle h, Handle dc) {
  ListData* d = data(h);
  if (!d) return;
  Rect r = get_client_rect(h);
  Handle brush = control_colors(h, dc, kCtlColorListBox);
  gdi::fill_rect(dc, r, brush);
  Handle old = gdi::select_object(dc, font_or_system(d->font));
  int ih = item_height(h, *d);
  bool enabled = is_window_enabled(h);
  int avg = Measure(d->font).average_width();
  bool tabs = (lstyle(h) & lbs::UseTabStops) != 0;
  // Begins at the first item shown and stops at the first row wholly below the client area, so a
  // row cut by the edge is still drawn.
  for (int i = d->top, y = 0; i < static_cast<int>(d->items.size()) && y < r.bottom; ++i, y += ih) {
    Rect ir{0, y, r.right, y + ih};
    bool sel = i == d->cur;
    style::TextColors c = style::field_text_colors(sel, !enabled);
    if (sel) style::fill(dc, ir, c.back);
    gdi::set_text_color(dc, c.text);
    gdi::set_bk_mode(dc, gdi::kTransparent);
    const std::string& t = d->items[static_cast<size_t>(i)].text;
    // The text begins 2 pixels in, less the scrolled distance: hpos 30 gives x = -28.
    int x = 2 - d->hpos;
    // The default step of 8 average characters equals 32 dialog units, at 4 units to a character.
    if (tabs) tabbed_text_out(dc, x, y, t, d->tabs, 8 * avg);
    else gdi::text_out(dc, x, y, t);
    if (i == d->caret && d->focused) draw_focus_rect(dc, ir);
  }
  // The context gets back the font it came with.
  gdi::select_object(dc, old);
}

void scroll(Handle h, bool vertical, uint16_t code, int pos) {
  ListData* d = data(h);
  if (!d) return;
  if (vertical) {
    int vis = visible_items(h, *d);
    int top = d->top;
    switch (code) {
      case sb::LineUp: --top; break;
      case sb::LineDown: ++top; break;
      case sb::PageUp: top -= vis; break;
      case sb::PageDown: top += vis; break;
      case sb::ThumbTrack:
      case sb::ThumbPosition: top = pos; break;
      case sb::Top: top = 0; break;
      // One past the last item is harmless here: the clamp below brings every move back to the
      // last full page, or to 0 at the other end.
      case sb::Bottom: top = static_cast<int>(d->items.size()); break;
      default: return;
    }
    d->top = std::clamp(top, 0, std::max(0, static_cast<int>(d->items.size()) - vis));
  } else {
    int avg = Measure(d->font).average_width(), width = get_client_rect(h).width();
    int hp = d->hpos;
    switch (code) {
      case sb::LineLeft: hp -= avg; break;
      case sb::LineRight: hp += avg; break;
      case sb::PageLeft: hp -= width; break;
      case sb::PageRight: hp += width; break;
      case sb::ThumbTrack:
      case sb::ThumbPosition: hp = pos; break;
      case sb::Left: hp = 0; break;
      case sb::Right: hp = d->hext; break;
      // Codes that are not a movement leave without touching the bars or redrawing.
      default: return;
    }
    d->hpos = std::clamp(hp, 0, std::max(0, d->hext - width));
  }
  update_scroll_bars(h);
  redraw_control(h);
}

void key(Handle h, uint16_t vkey) {
  ListData* d = data(h);
  if (!d || d->items.empty()) return;
  int vis = visible_items(h, *d);
  int n = static_cast<int>(d->items.size());
  // With nothing selected, Up and Prior start from item 0 and the other keys from -1, so Down
  // chooses item 0, and Next with 4 visible rows lands on item 2.
  int at = d->cur < 0 ? (vkey == vk::Up || vkey == vk::Prior ? 0 : -1) : d->cur;
  int to;
  switch (vkey) {
    case vk::Up: case vk::Left: to = at - 1; break;
    case vk::Down: case vk::Right: to = at + 1; break;
    // A page is one row less than is visible: with 4 rows shown, Next goes from item 5 to item 8.
    case vk::Prior: to = at - (vis - 1); break;
    case vk::Next: to = at + (vis - 1); break;
    case vk::Home: to = 0; break;
    case vk::End: to = n - 1; break;
    default: return;
  }
  user_select(h, std::clamp(to, 0, n - 1), true);
}

// A typed letter selects the next item that begins with it.
void typed(Handle h, uint8_t ch) {
  ListData* d = data(h);
  // Control characters, such as those Return and Escape give, select nothing.
  if (!d || d->items.empty() || ch < ' ') return;
  char c[2] = {static_cast<char>(ch), 0};
  // The search begins after the selected item, so typing the same letter again steps through the
  // matches and wraps to the first.
  int i = find(*d, d->cur, c, false);
  if (i >= 0) user_select(h, i, true);
}

// Handles window messages, input and the list's own messages. Item numbers arrive in wp and are
// read as signed 16 bits, so 0xFFFF means -1; an item that does not exist gives kLbErr.
int32_t list_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: {
      ListData* d = data(h);
      if (!d) return -1;
      uint32_t st = get_style(h);
      d->wants_v = st & ws::VScroll;
      d->wants_h = st & ws::HScroll;
      // A list of whole items (unless the style says otherwise) loses the part of a row.
      if (!(st & lbs::NoIntegralHeight)) {
        int ih = item_height(h, *d);
        Rect c = get_client_rect(h), w = get_window_rect(h);
        // A client height of 100 with rows of 16 leaves 4 pixels, which are taken off the window's
        // height. A list no higher than one row keeps its size.
        int extra = c.height() % std::max(ih, 1);
        if (extra && c.height() > ih) set_window_pos(h, 0, 0, 0, w.width(), w.height() - extra, swp::NoMove | swp::NoZOrder | swp::NoActivate);
      }
      update_scroll_bars(h);
      return 0;
    }
    case msg::Size: update_scroll_bars(h); return 0;
    // Nothing is erased beforehand because paint fills the whole client area itself.
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      paint(h, dc);
      end_paint(h, ps);
      return 0;
    }
    case msg::GetDlgCode: return kDlgcWantArrows | kDlgcWantChars;
    case msg::SetFocus:
      if (ListData* d = data(h)) d->focused = true;
      redraw_control(h);
      if (notifies(h)) notify_parent(h, lbn::SetFocus);
      return 0;
    case msg::KillFocus:
      if (ListData* d = data(h)) d->focused = false;
      redraw_control(h);
      if (notifies(h)) notify_parent(h, lbn::KillFocus);
      return 0;
    case msg::Enable: redraw_control(h); return 0;
    case msg::SetFont:
      if (ListData* d = data(h)) d->font = wp;
      // Another font can change the row height and with it the number of visible items. The sender
      // says in lp whether to redraw at once.
      update_scroll_bars(h);
      if (lp) redraw_control(h);
      return 0;
    case msg::GetFont: {
      ListData* d = data(h);
      return d ? d->font : 0;
    }
    case msg::VScroll: scroll(h, true, wp, lo_word(lp)); return 0;
    case msg::HScroll: scroll(h, false, wp, lo_word(lp)); return 0;
    case msg::LButtonDown: {
      ListData* d = data(h);
      if (!d) return 0;
      // A dropped-down list leaves the focus where it is. For any other, taking the focus notifies
      // the parent, hence the second look at the state.
      if (!d->combo && get_focus() != h) set_focus(h);
      d = data(h);
      if (!d) return 0;
      if (d->combo && !get_client_rect(h).contains(unpack_point(lp))) {
        // A press beside a dropped-down list closes it.
        send_message(d->combo, kListCancelled, 0);
        return 0;
      }
      int i = item_at(h, *d, unpack_point(lp));
      if (i >= 0 && i < static_cast<int>(d->items.size())) user_select(h, i, true);
      // The notification may have destroyed the list, so dragging starts only if its state is
      // still there. The capture brings moves and the release here even from outside the window.
      if ((d = data(h))) {
        d->tracking = true;
        set_capture(h);
      }
      return 0;
    }
    case msg::MouseMove: {
      ListData* d = data(h);
      if (!d || !d->tracking) {
        // A dropped-down list follows the pointer without a press.
        if (d && d->combo) {
          int i = item_at(h, *d, unpack_point(lp));
          if (i >= 0 && i < static_cast<int>(d->items.size()) && get_client_rect(h).contains(unpack_point(lp)) &&
              i != d->cur) {
            // Set directly rather than through user_select: while the pointer only passes over
            // items, nothing is recorded and the combo box is not told.
            d->cur = d->caret = i;
            redraw_control(h);
          }
        }
        return 0;
      }
      Point p = unpack_point(lp);
      int n = static_cast<int>(d->items.size());
      if (n == 0) return 0;
      // Above the client area this is top - 1, an item that user_select then scrolls into view.
      int i = item_at(h, *d, p);
      // Dragging past the edge scrolls by one item.
      user_select(h, std::clamp(i, 0, n - 1), true);
      return 0;
    }
    case msg::LButtonUp: {
      ListData* d = data(h);
      if (!d) return 0;
      bool was = d->tracking;
      d->tracking = false;
      bool inside = get_client_rect(h).contains(unpack_point(lp));
      // The release of the press that dropped a combo box's list comes here when it came
      // after the press was handled (a person's click): the list stays open and keeps the
      // capture, so that the next click chooses from it instead of activating it.
      if (d->combo && !was && !inside) return 0;
      // The capture is given up before the combo box hears of the choice. With nothing selected,
      // cur is -1 and travels as 0xFFFF.
      if (get_capture() == h) release_capture();
      if (d->combo) send_message(d->combo, kListChosen, static_cast<uint16_t>(d->cur));
      return 0;
    }
    case msg::LButtonDblClk: {
      ListData* d = data(h);
      if (!d) return 0;
      int i = item_at(h, *d, unpack_point(lp));
      if (i >= 0 && i < static_cast<int>(d->items.size())) {
        // The item is selected first, so the parent hears of a changed selection before it hears
        // of the double click. Each later step checks again that the list still exists.
        user_select(h, i, true);
        if ((d = data(h)) && !d->combo) record_item(h, "dblclick", i, recorder().handling());
        if ((d = data(h)) && !d->combo && notifies(h)) notify_parent(h, lbn::DblClk);
      }
      return 0;
    }
    case msg::KeyDown:
      // In a dropped-down list Return accepts the current item and Escape gives up; other keys
      // move the selection as usual.
      if (ListData* d = data(h); d && d->combo && (wp == vk::Return || wp == vk::Escape)) {
        send_message(d->combo, wp == vk::Return ? kListChosen : kListCancelled, static_cast<uint16_t>(d->cur));
        return 0;
      }
      key(h, wp);
      return 0;
    case msg::Char: typed(h, static_cast<uint8_t>(wp)); return 0;

    // The Sort style acts on AddString alone; InsertString puts the text where it is told,
    // whatever the order.
    case lb::AddString: return insert_at(h, -1, text_of(lp), (lstyle(h) & lbs::Sort) != 0);
    case lb::InsertString: return insert_at(h, static_cast<int16_t>(wp), text_of(lp), false);
    case lb::DeleteString: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      d->items.erase(d->items.begin() + i);
      // Deleting the selected item leaves nothing selected. Deleting one before it keeps the
      // selection on the same item: with cur at 4, removing item 2 makes it 3.
      if (d->cur == i) d->cur = -1;
      else if (d->cur > i) --d->cur;
      if (d->caret > i) --d->caret;
      int left = static_cast<int>(d->items.size());
      changed(h);
      return left;
    }
    // Font, row height, tab stops and horizontal extent outlast the contents.
    case lb::ResetContent:
      if (ListData* d = data(h)) {
        d->items.clear();
        d->cur = -1;
        d->caret = 0;
        d->top = 0;
        changed(h);
      }
      return 0;
    case lb::SetCurSel: {
      ListData* d = data(h);
      if (!d) return kLbErr;
      int i = static_cast<int16_t>(wp);
      // An index outside the list, -1 included, clears the selection, and the answer is kLbErr
      // even though the clearing was done.
      if (i < 0 || i >= static_cast<int>(d->items.size())) {
        d->cur = -1;
        redraw_control(h);
        return kLbErr;
      }
      // A selection made by message is neither recorded nor reported to the parent, unlike one
      // made through user_select.
      d->cur = d->caret = i;
      show_item(h, i);
      redraw_control(h);
      return i;
    }
    case lb::GetCurSel: {
      ListData* d = data(h);
      return d && d->cur >= 0 ? d->cur : kLbErr;
    }
    case lb::GetSel: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      return i == d->cur ? 1 : 0;
    }
    // Only single selection is kept: the calls of lists with several selections fail.
    case lb::SetSel:
    case lb::GetSelCount:
    case lb::GetSelItems:
    case lb::SelItemRange:
    case lb::Dir: return kLbErr;
    case lb::GetText: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      char* out = reinterpret_cast<char*>(lp);
      if (!d || !out || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      const std::string& t = d->items[static_cast<size_t>(i)].text;
      // The caller's buffer must hold the text and a closing zero; GetTextLen gives the length
      // without that zero.
      std::copy(t.begin(), t.end(), out);
      out[t.size()] = 0;
      return static_cast<int32_t>(t.size());
    }
    case lb::GetTextLen: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      return static_cast<int32_t>(d->items[static_cast<size_t>(i)].text.size());
    }
    case lb::GetCount: {
      ListData* d = data(h);
      return d ? static_cast<int32_t>(d->items.size()) : 0;
    }
    case lb::SelectString: {
      ListData* d = data(h);
      if (!d) return kLbErr;
      // The search starts after item wp and matches a prefix. A failed search leaves the selection
      // as it was.
      int i = find(*d, static_cast<int16_t>(wp), text_of(lp), false);
      if (i < 0) return kLbErr;
      d->cur = d->caret = i;
      show_item(h, i);
      redraw_control(h);
      return i;
    }
    case lb::FindString:
    case lb::FindStringExact: {
      ListData* d = data(h);
      return d ? find(*d, static_cast<int16_t>(wp), text_of(lp), m == lb::FindStringExact) : kLbErr;
    }
    case lb::GetTopIndex: {
      ListData* d = data(h);
      return d ? d->top : 0;
    }
    case lb::SetTopIndex: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      // Index 0 is accepted even in an empty list.
      if (!d || i < 0 || i >= std::max<int>(1, static_cast<int>(d->items.size()))) return kLbErr;
      d->top = i;
      // Pulls top back when the last page would not be full: with 10 items and 4 visible, asking
      // for 8 gives 6.
      update_scroll_bars(h);
      redraw_control(h);
      return 0;
    }
    case lb::GetHorizontalExtent: {
      ListData* d = data(h);
      return d ? d->hext : 0;
    }
    case lb::SetHorizontalExtent:
      if (ListData* d = data(h)) {
        d->hext = wp;
        update_scroll_bars(h);
        redraw_control(h);
      }
      return 0;
    case lb::SetTabStops: {
      ListData* d = data(h);
      if (!d) return 0;
      // Dialog units of the list's font; none: every 32 units; one: every that many.
      int base = Measure(d->font).average_width();
      // Four units make one average character: with a width of 7, 32 units are 56 pixels.
      auto px = [&](int du) { return du * base / 4; };
      d->tabs.clear();
      const int16_t* stops = reinterpret_cast<const int16_t*>(lp);
      if (wp == 1 && stops) {
        // A step of at least 1 pixel keeps the loop below from running forever.
        int every = std::max(1, px(stops[0]));
        for (int x = every; x < 8192; x += every) d->tabs.push_back(x);
      } else if (wp > 1 && stops) {
        for (int i = 0; i < wp; ++i) d->tabs.push_back(px(stops[i]));
      }
      redraw_control(h);
      return 1;
    }
    case lb::GetItemData: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      return d->items[static_cast<size_t>(i)].data;
    }
    case lb::SetItemData: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      d->items[static_cast<size_t>(i)].data = static_cast<int32_t>(lp);
      return 0;
    }
    case lb::GetItemRect: {
      ListData* d = data(h);
      auto* out = reinterpret_cast<Rect*>(lp);
      int i = static_cast<int16_t>(wp);
      if (!d || !out || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      // The rectangle is counted from top, so items scrolled off above have negative coordinates:
      // with top at 3 and rows of 16, item 1 runs from -32 to -16.
      int ih = item_height(h, *d);
      *out = {0, (i - d->top) * ih, get_client_rect(h).right, (i - d->top + 1) * ih};
      return 0;
    }
    case lb::GetItemHeight: {
      ListData* d = data(h);
      return d ? item_height(h, *d) : kLbErr;
    }
    case lb::SetItemHeight:
      // Heights from 1 to 255 are taken, and from then on the font's height no longer counts.
      if (ListData* d = data(h); d && lp > 0 && lp < 256) {
        d->item_height = static_cast<int>(lp);
        changed(h);
        return 0;
      }
      return kLbErr;
    case lb::GetCaretIndex: {
      ListData* d = data(h);
      return d ? d->caret : 0;
    }
    case lb::SetCaretIndex: {
      ListData* d = data(h);
      int i = static_cast<int16_t>(wp);
      if (!d || i < 0 || i >= static_cast<int>(d->items.size())) return kLbErr;
      // The caret moves and is scrolled into view while the selection stays where it is.
      d->caret = i;
      show_item(h, i);
      redraw_control(h);
      return 0;
    }
    case kListSetCombo:
      // From here on, choices and cancelling are reported to this combo box, and the list records
      // nothing of its own.
      if (ListData* d = data(h)) d->combo = wp;
      return 0;
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

// Draws the text piece by piece between tabs. Stops are pixel distances from x, not from the
// window's edge, and are expected in rising order because the first one that fits is taken.
void tabbed_text_out(Handle dc, int x, int y, std::string_view text, const std::vector<int>& stops, int default_stop) {
  int at = x;
  size_t start = 0;
  for (;;) {
    size_t tab = text.find('\t', start);
    std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (!piece.empty()) {
      gdi::text_out(dc, at, y, piece);
      at += gdi::get_text_extent(dc, piece).cx;
    }
    if (tab == std::string_view::npos) return;
    int rel = at - x;
    int next = -1;
    // A stop that the text has exactly reached is passed over, so a tab always moves to the right.
    for (int s : stops)
      if (s > rel) {
        next = s;
        break;
      }
    if (next < 0) {
      int step = std::max(default_stop, 1);
      // Past the last stop, tabs go to multiples of the default step: 70 pixels in with a step of
      // 56 goes on to 112.
      next = (rel / step + 1) * step;
    }
    at = x + next;
    start = tab + 1;
  }
}

WndProc list_box_proc() { return &list_proc; }

}  // namespace detail

void register_list_box_class() {
  // The DblClks style is needed: without it input_mouse_button queues a plain second press in the
  // client area, and the LButtonDblClk case would not be reached that way.
  register_class({"LISTBOX", cs::DblClks, &detail::list_proc, 0, 0, 0, 0});
}

}  // namespace zintar::platform::user
