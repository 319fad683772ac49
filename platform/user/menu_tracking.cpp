// Pop-up menus on the screen and the modal loop that tracks them: the menu bar's pop-ups,
// the system menu and context menus. The chosen command is posted to the owner, so that the
// owner's message loop sees it like every other input.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/recorder.h"
#include "platform/user/menu.h"
#include "platform/user/nonclient.h"
#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace detail {

// Shows pop-up menus as windows and tracks them in a modal loop. A tracking call builds a Loop on
// its stack, opens the first pop-up and calls run, which holds the mouse capture, reads messages
// itself and turns mouse and key input into selecting, opening and closing until done is set. The
// levels vector lists the open pop-ups from the outermost inwards; each window's PopupData holds
// the selection and item rectangles that popup_proc paints. run returns the chosen identifier, 0
// for none, and the tracking call posts it after the loop has ended. g_active_loop lets code
// outside the loop see and finish it.
int menu_text_width(std::string_view text);

namespace {

// The class name that Windows gives its own menu windows.
constexpr char kPopupClass[] = "#32768";
constexpr int kSeparatorHeight = 9;

// rects runs parallel to the menu's items as they were when the window opened; sel is an index
// into both, -1 for no selection.
struct PopupData : WindowData {
  Handle menu = 0;
  int sel = -1;
  std::vector<Rect> rects;  // client coordinates of each item
};

// Null for a window without data or with data of another kind, so callers have to test it.
PopupData* popup_data(Handle h) { return dynamic_cast<PopupData*>(window_data(h)); }
MenuObject* menu_obj(Handle h) { return handle_table().get<MenuObject>(h); }

// A greyed or disabled item can still be selected; it is enabled that decides whether it can be
// chosen.
bool selectable(const MenuItem& it) { return !(it.flags & mf::Separator); }
bool enabled(const MenuItem& it) { return !(it.flags & (mf::Grayed | mf::Disabled)); }

int32_t popup_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::MouseActivate: return 3;  // a menu never takes the activation
    // Reports the background as done, since Paint draws the frame over the client area itself.
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      // begin_paint and end_paint enclose the lookups, so the paint request is answered even when
      // the menu is gone.
      Handle dc = begin_paint(h, ps);
      PopupData* d = popup_data(h);
      MenuObject* menu = d ? menu_obj(d->menu) : nullptr;
      Rect cr = get_client_rect(h);
      style::draw_popup_frame(dc, cr);
      // The loop is bounded by both lists, because the menu may have gained or lost items since
      // the window was laid out.
      if (menu)
        for (size_t i = 0; i < menu->items.size() && i < d->rects.size(); ++i) {
          const MenuItem& it = menu->items[i];
          if (it.flags & mf::Separator) {
            style::draw_popup_separator(dc, d->rects[i]);
            continue;
          }
          unsigned st = 0;
          if (it.flags & mf::Grayed) st |= style::kItemGrayed;  // disabled alone looks normal
          if (static_cast<int>(i) == d->sel) st |= style::kItemHighlighted;
          if (it.flags & mf::Checked) st |= style::kItemChecked;
          if (it.flags & mf::Popup) st |= style::kItemPopup;
          style::draw_popup_item(dc, d->rects[i], it.text, st);
        }
      end_paint(h, ps);
      return 0;
    }
    default: return def_window_proc(h, m, wp, lp);
  }
}

// Opens a pop-up window for a menu with its top left at `at`, kept on the screen: one that
// does not fit below the point opens above it (the system menu of an icon at the bottom of
// the screen stands above the icon, leaving it free for the second click of a double click).
Handle open_popup(Handle menu, Point at, Handle owner) {
  MenuObject* m = menu_obj(menu);
  if (!m) return 0;
  Handle dc = get_dc(0);
  int ih = style::popup_item_height(dc);
  release_dc(0, dc);
  int width = 0;
  for (const MenuItem& it : m->items) {
    if (it.flags & mf::Separator) continue;
    std::string_view t = it.text;
    int w = menu_text_width(t) + 32;
    // menu_text_width stops at the tab, so the shortcut part is measured separately. A text of 80
    // with a shortcut of 50 needs 80 + 32 + 50 + 16 = 178.
    if (auto tab = t.find('\t'); tab != std::string_view::npos) w += menu_text_width(t.substr(tab + 1)) + 16;
    width = std::max(width, w);
  }
  // The minimum also gives a menu without items a usable width.
  width = std::max(width, 60);
  auto data = std::make_unique<PopupData>();
  data->menu = menu;
  // One pixel is left free on each side for the frame. With items 20 high, an item, a separator
  // and an item take 1 to 21, 21 to 30 and 30 to 50, and the window is 51 high.
  int y = 1;
  for (const MenuItem& it : m->items) {
    int h = (it.flags & mf::Separator) ? kSeparatorHeight : ih;
    data->rects.push_back({1, y, 1 + width, y + h});
    y += h;
  }
  Size scr = screen_size();
  int W = width + 2, H = y + 1;
  // On a screen 600 high, a menu of 200 at y = 500 would end at 700 and opens at 300 instead. If
  // there is no room above either, the point is kept and the clamp below moves the menu up.
  int top = at.y + H > scr.cy && at.y - H >= 0 ? at.y - H : at.y;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
  // menu larger than the screen starts at 0.
  int x = std::clamp(at.x, 0, std::max(0, scr.cx - W)), yy = std::clamp(top, 0, std::max(0, scr.cy - H));
  CreateParams p;
  p.class_name = kPopupClass;
  p.style = ws::Popup;
  p.x = x;
  p.y = yy;
  p.width = W;
  p.height = H;
  p.parent = owner;
  Handle h = create_window(p);
  if (!h) return 0;
  // The data is attached before the window is shown, so the first painting finds it. During
  // create_window popup_proc runs without data and has to cope with that.
  set_window_data(h, std::move(data));
  // Shown without activation, so that the owner stays the active window.
  show_window(h, sw::ShowNA);
  set_window_pos(h, kHwndTop, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoActivate);
  update_window(h);
  return h;
}

struct Level {
  Handle menu = 0;
  Handle window = 0;
};

struct Loop;
Loop* g_active_loop = nullptr;  // the menu being tracked, innermost

struct Loop {
  // Gets the menu messages and holds the mouse capture; the loop ends when this window is gone.
  Handle owner = 0;
  Handle bar_window = 0;  // the window whose menu bar is tracked, 0 otherwise
  // Stays set when the item has no open pop-up, so that Left, Right, Down and Enter know where to
  // go on.
  int bar_item = -1;
  bool system = false;
  bool right_button = false;
  // A system menu opened by a click: a second press on the same place soon after makes a
  // double click, which closes the menu and gives this command (restore for an icon, close
  // for the system-menu box).
  uint32_t opened_at = 0;
  Rect second_click;  // screen coordinates
  uint16_t second_click_command = 0;
  std::vector<Level> levels;
  // 0 means that nothing was chosen, so an item with identifier 0 cannot be told from a dismissed
  // menu.
  int chosen = 0;
  bool done = false;

  int sel(size_t level) const {
    PopupData* d = level < levels.size() ? popup_data(levels[level].window) : nullptr;
    return d ? d->sel : -1;
  }
  // level must be an open one; unlike sel, this does not check it.
  void set_sel(size_t level, int s) {
    PopupData* d = popup_data(levels[level].window);
    // Without this, every mouse move within an item would repaint the pop-up and notify the owner
    // again.
    if (!d || d->sel == s) return;
    d->sel = s;
    invalidate_rect(levels[level].window, nullptr, false);
    if (MenuObject* m = menu_obj(levels[level].menu); m && s >= 0 && s < static_cast<int>(m->items.size())) {
      const MenuItem& it = m->items[s];
      // A pop-up item is reported by its menu handle, any other by its identifier. Clearing the
      // selection (-1) sends nothing.
      send_message(owner, msg::MenuSelect, (it.flags & mf::Popup) ? it.popup : it.id,
                   make_long(static_cast<uint16_t>(it.flags), levels[level].menu));
    }
  }
  // Closes from the innermost outwards and keeps the first level pop-ups: 0 closes all of them, 1
  // leaves the outermost. A window may be gone already, for instance together with its owner, so
  // each is tested before it is destroyed.
  void close_from(size_t level) {
    while (levels.size() > level) {
      if (win(levels.back().window)) destroy_window(levels.back().window);
      levels.pop_back();
    }
  }
  void open(Handle menu, Point at, int index_in_parent) {
    // Sent before the pop-up is measured, so that the owner can still change its items and have
    // them laid out.
    send_message(owner, msg::InitMenuPopup, menu, make_long(static_cast<uint16_t>(std::max(index_in_parent, 0)), system ? 1 : 0));
    Handle w = open_popup(menu, at, owner);
    // On failure levels stays as it was; callers test it to learn whether a pop-up opened.
    if (w) levels.push_back({menu, w});
  }
  // Opens the pop-up of the selected item of a level to its right.
  void open_sub(size_t level) {
    MenuObject* m = menu_obj(levels[level].menu);
    int s = sel(level);
    if (!m || s < 0 || s >= static_cast<int>(m->items.size())) return;
    const MenuItem& it = m->items[s];
    if (!(it.flags & mf::Popup) || !enabled(it)) return;
    PopupData* d = popup_data(levels[level].window);
    Rect wr = get_window_rect(levels[level].window);
    // Closing the deeper levels first makes the new pop-up exactly level + 1.
    close_from(level + 1);
    // The pop-up overlaps its parent by two pixels, and its first item, which lies at y = 1, lines
    // up with the selected one. A parent at top 100 with the item at 41 gives a top of 140, so
    // both items are at 141.
    open(it.popup, {wr.right - 2, wr.top + d->rects[s].top - 1}, s);
  }
  void highlight_bar(int item) {
    Window* w = win(bar_window);
    if (!w) return;
    FrameLayout f = frame_layout(*w);
    Handle dc = get_window_dc(bar_window);
    // Paints straight into the window context, so the highlight changes at once; item -1 draws the
    // bar without one.
    paint_menu_bar(bar_window, dc, f.menu, item);
    release_dc(bar_window, dc);
  }
  // Opens item k of the menu bar: its pop-up below it, or nothing for a command item.
  void open_bar(int k) {
    close_from(0);
    // Set even if the item is disabled or opens nothing, so that key movement continues from it.
    bar_item = k;
    highlight_bar(k);
    Window* w = win(bar_window);
    MenuObject* bar = w ? menu_obj(w->menu) : nullptr;
    if (!bar || k < 0 || k >= static_cast<int>(bar->items.size())) return;
    const MenuItem& it = bar->items[k];
    if ((it.flags & mf::Popup) && enabled(it)) {
      FrameLayout f = frame_layout(*w);
      // Uses the rect stored by the bar's layout, so in a bar of several rows the pop-up opens
      // below the item's own row.
      Point at{w->rect.left + f.menu.left + it.rect.left, w->rect.top + f.menu.top + it.rect.bottom + 1};
      open(it.popup, at, k);
    }
  }
  // The level and item at a screen point.
  bool hit(Point pt, size_t& level, int& item) const {
    // Searched from the innermost outwards, because a nested pop-up covers the edge of its parent.
    // The item stays -1 over the frame, which still counts as inside the menu.
    for (size_t l = levels.size(); l-- > 0;) {
      Rect wr = get_window_rect(levels[l].window);
      if (!wr.contains(pt)) continue;
      level = l;
      item = -1;
      if (PopupData* d = popup_data(levels[l].window)) {
        Point c{pt.x - wr.left, pt.y - wr.top};
        for (size_t i = 0; i < d->rects.size(); ++i)
          if (d->rects[i].contains(c)) item = static_cast<int>(i);
      }
      return true;
    }
    return false;
  }
  void choose(const MenuItem& it) {
    // A refused item leaves done unset, so a click on it keeps the menu open.
    if (!enabled(it) || !selectable(it) || (it.flags & mf::Popup)) return;
    chosen = it.id;
    done = true;
  }
  void move_sel(int dir) {
    if (levels.empty()) return;
    size_t l = levels.size() - 1;
    MenuObject* m = menu_obj(levels[l].menu);
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size()), s = sel(l);
    // At most n steps, so a menu made up of separators alone does not loop for ever.
    for (int k = 0; k < n; ++k) {
      // Without a selection, Down starts at the first item and Up at the last. Otherwise the index
      // wraps: with four items, Up from 0 gives (0 - 1 + 4) % 4 = 3.
      s = s < 0 ? (dir > 0 ? 0 : n - 1) : (s + dir + n) % n;
      if (selectable(m->items[s])) break;
    }
    set_sel(l, s);
  }
  void key(uint8_t k) {
    // l is 0 both for one open level and for none, so the cases below test levels before they use
    // it.
    size_t l = levels.empty() ? 0 : levels.size() - 1;
    MenuObject* bar = bar_window ? menu_obj(win(bar_window) ? win(bar_window)->menu : 0) : nullptr;
    int nbar = bar ? static_cast<int>(bar->items.size()) : 0;
    switch (k) {
      case vk::Escape:
        // Escape steps back one nested pop-up at a time; at the outermost level, or with just the
        // bar highlighted, it ends the tracking.
        if (levels.size() > 1) close_from(levels.size() - 1);
        else done = true;
        break;
      case vk::Up: move_sel(-1); break;
      case vk::Down:
        if (levels.empty() && bar) {
          open_bar(bar_item);
          if (!levels.empty()) move_sel(1);
        } else {
          move_sel(1);
        }
        break;
      case vk::Right:
        if (!levels.empty() && sel(l) >= 0 && menu_obj(levels[l].menu) &&
            (menu_obj(levels[l].menu)->items[sel(l)].flags & mf::Popup)) {
          // A disabled pop-up item opens nothing, hence the test for a new level before its first
          // item is selected.
          open_sub(l);
          if (levels.size() > l + 1) set_sel(l + 1, 0);
        } else if (nbar) {
          // Wraps at both ends: with three bar items, Right from 2 leads to 0, and Left from 0
          // leads to 2.
          open_bar((bar_item + 1) % nbar);
          if (!levels.empty()) move_sel(1);  // a pop-up reached by key shows its first item chosen
        }
        break;
      case vk::Left:
        if (levels.size() > 1) {
          close_from(levels.size() - 1);
        } else if (nbar) {
          open_bar((bar_item - 1 + nbar) % nbar);
          if (!levels.empty()) move_sel(1);
        }
        break;
      case vk::Return:
        if (levels.empty()) {
          if (bar && bar_item >= 0) {
            const MenuItem& it = bar->items[bar_item];
            if (it.flags & mf::Popup) open_bar(bar_item);
            else choose(it);
          }
        } else if (MenuObject* m = menu_obj(levels[l].menu); m && sel(l) >= 0) {
          const MenuItem& it = m->items[sel(l)];
          if (it.flags & mf::Popup) open_sub(l);
          else choose(it);
        }
        break;
      default: break;
    }
  }
  void mnemonic(uint8_t ch) {
    auto matches = [&](const std::string& t) {
      // The first marked letter decides, compared without regard to case. The cast to unsigned
      // char is needed because toupper is undefined for the negative values that accented letters
      // can have as char.
      for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '&' && t[i + 1] != '&')
          return std::toupper(static_cast<unsigned char>(t[i + 1])) == std::toupper(ch);
      return false;
    };
    // With no pop-up open the letters address the bar; otherwise just the innermost pop-up is
    // searched.
    if (levels.empty()) {
      MenuObject* bar = bar_window && win(bar_window) ? menu_obj(win(bar_window)->menu) : nullptr;
      if (!bar) return;
      for (size_t i = 0; i < bar->items.size(); ++i)
        if (matches(bar->items[i].text)) {
          if (bar->items[i].flags & mf::Popup) open_bar(static_cast<int>(i));
          else choose(bar->items[i]);
          return;
        }
      return;
    }
    size_t l = levels.size() - 1;
    MenuObject* m = menu_obj(levels[l].menu);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (matches(m->items[i].text)) {
        // The selection must come first, since open_sub opens the pop-up of the selected item.
        set_sel(l, static_cast<int>(i));
        if (m->items[i].flags & mf::Popup) open_sub(l);
        else choose(m->items[i]);
        return;
      }
  }
  void mouse(const Message& m) {
    size_t level = 0;
    int item = -1;
    bool over = hit(m.pt, level, item);
    int bar_k = bar_window ? menu_bar_item_at(bar_window, m.pt) : -1;
    // A right-button release chooses only if the caller asked for it, while a right press counts
    // as a press in any case.
    bool up = m.message == msg::LButtonUp || m.message == msg::NcLButtonUp ||
              (right_button && (m.message == msg::RButtonUp || m.message == msg::NcRButtonUp));
    bool down = m.message == msg::LButtonDown || m.message == msg::NcLButtonDown || m.message == msg::RButtonDown ||
                m.message == msg::NcRButtonDown;
    if (over) {
      if (level + 1 < levels.size()) {
        // Back in a parent menu: keep the open pop-up only while its item stays selected.
        if (item != sel(level)) close_from(level + 1);
      }
      if (item >= 0) {
        set_sel(level, item);
        MenuObject* mo = menu_obj(levels[level].menu);
        // Pointing at a pop-up item opens it without a click. The size test holds only while
        // nothing is open below this level, so further moves over the item do not open it again.
        if (mo && (mo->items[item].flags & mf::Popup) && levels.size() == level + 1) open_sub(level);
        // Choosing happens on release, so one can press, drag to an item and let go.
        if (up && mo) choose(mo->items[item]);
      }
      return;
    }
    if (bar_k >= 0) {
      // Moves and releases over the open item do not close it, so the release that follows the
      // opening press leaves the menu open.
      if (down && bar_k == bar_item && !levels.empty()) {
        done = true;  // a second press on the open item closes the menu
        return;
      }
      // Moving along the bar changes the pop-up without a press. open_bar sets bar_item, so the
      // release test below also holds for an item just reached.
      if (bar_k != bar_item) open_bar(bar_k);
      if (up && bar_k == bar_item) {
        MenuObject* bar = menu_obj(win(bar_window)->menu);
        if (bar && !(bar->items[bar_k].flags & mf::Popup)) choose(bar->items[bar_k]);
      }
      return;
    }
    // Off the menus nothing in the innermost pop-up stays selected; the parents keep showing the
    // way to it.
    if (!levels.empty()) set_sel(levels.size() - 1, -1);
    // Has to come before the plain dismissal below, which would end the menu without a command.
    // The command is 0 unless track_system_menu opened the menu by a click, which switches this
    // test off.
    if (down && second_click_command && m.message != msg::RButtonDown && m.message != msg::NcRButtonDown &&
        second_click.contains(m.pt) && now_ms() - opened_at <= kDoubleClickMs) {
      chosen = second_click_command;
      done = true;
      return;
    }
    if (down) done = true;  // a press outside dismisses the menu
  }

  int run() {
    Loop* outer = g_active_loop;
    g_active_loop = this;
    // Menus can nest, as code run by messages to the owner may track another one. The destructor
    // puts the outer loop back however run is left.
    struct Restore {
      Loop* outer;
      ~Restore() { g_active_loop = outer; }
    } restore{outer};
    Handle cap = owner;
    set_capture(cap);
    send_message(owner, msg::EnterMenuLoop, 0);
    Message m;
    while (!done) {
      // A dispatched or sent message may have destroyed the owner; then nothing is chosen.
      if (!win(owner)) break;
      // Code run by the last message may have taken the capture, without which clicks outside the
      // menus would go unnoticed.
      if (get_capture() != cap) set_capture(cap);
      if (!get_message(m)) {
        // The quit message was meant for the program's main loop and is posted again so that it
        // arrives there too.
        post_quit_message(m.wparam);
        break;
      }
      switch (m.message) {
        case msg::MouseMove:
        case msg::NcMouseMove:
        case msg::LButtonDown:
        case msg::LButtonUp:
        case msg::RButtonDown:
        case msg::RButtonUp:
        case msg::NcLButtonDown:
        case msg::NcLButtonUp:
        case msg::NcRButtonDown:
        case msg::NcRButtonUp:
        case msg::LButtonDblClk:
        case msg::NcLButtonDblClk:
          mouse(m);
          break;
        case msg::KeyDown:
        case msg::SysKeyDown:
          // Alt or F10 leaves the menu, whatever is open.
          if (m.wparam == vk::Menu || m.wparam == vk::F10) {
            done = true;
          } else {
            // Translation turns a letter key into the Char or SysChar message that mnemonic
            // handles below; key deals with the arrows, Enter and Escape.
            translate_message(m);
            key(static_cast<uint8_t>(m.wparam));
          }
          break;
        case msg::Char:
        case msg::SysChar:
          mnemonic(static_cast<uint8_t>(m.wparam));
          break;
        // Key releases are swallowed, so the owner does not see the end of a press that the menu
        // took.
        case msg::KeyUp:
        case msg::SysKeyUp:
          break;
        default:
          // Painting, timers and other messages still reach their windows while the menu is open.
          dispatch_message(m);
          break;
      }
    }
    close_from(0);
    // Releases the capture only if the owner still holds it, so that it is not taken from another
    // window.
    if (get_capture() == cap) release_capture();
    if (bar_window && win(bar_window)) highlight_bar(-1);
    if (win(owner)) send_message(owner, msg::ExitMenuLoop, 0);
    return chosen;
  }
};

// The system menu's items follow the window's state.
void update_system_menu(Handle hwnd, Handle menu) {
  Window* w = win(hwnd);
  if (!w) return;
  bool normal = w->show == ShowState::Normal;
  // Both values address the item by command identifier. An entry missing from the menu is passed
  // over, as the -1 is ignored. For a maximized window Restore is enabled, while Move, Size and
  // Maximize are greyed.
  auto set = [&](uint16_t id, bool on) { enable_menu_item(menu, id, on ? mf::Enabled : mf::Grayed); };
  set(sc::Restore, !normal);
  set(sc::Move, w->show != ShowState::Maximized);
  set(sc::Size, normal && (w->style & ws::ThickFrame));
  set(sc::Minimize, (w->style & ws::MinimizeBox) && w->show != ShowState::Minimized);
  set(sc::Maximize, (w->style & ws::MaximizeBox) && w->show != ShowState::Maximized);
  set(sc::Close, !(w->cls && (w->cls->style & cs::NoClose)));
}

}  // namespace

Handle tracked_menu_of_loop() {
  // Only loops begun by track_popup_menu count; those of a menu bar or the system menu answer 0.
  // The menu returned is the outermost, even with nested pop-ups open.
  if (!g_active_loop || g_active_loop->bar_window || g_active_loop->system || g_active_loop->levels.empty()) return 0;
  return g_active_loop->levels.front().menu;
}

bool choose_in_loop(uint16_t id) {
  Handle m = tracked_menu_of_loop();
  // The search covers nested pop-ups whether or not they are open on the screen.
  const MenuItem* it = m ? find_menu_item(m, id) : nullptr;
  if (!it || (it->flags & (mf::Grayed | mf::Disabled | mf::Separator | mf::Popup))) return false;
  g_active_loop->chosen = id;
  g_active_loop->done = true;
  // Wakes the loop's wait, so the choice ends it before any later input arrives.
  post_message(g_active_loop->owner, msg::Null, 0, 0);
  return true;
}

// Must have run before the first open_popup, which creates its window from this class.
void register_menu_class() { register_class({kPopupClass, cs::SaveBits, &popup_proc, 0, 0, 0, 0}); }

}  // namespace detail

using namespace detail;

int track_popup_menu(Handle menu, unsigned flags, int x, int y, Handle owner) {
  if (!menu_obj(menu) || !win(owner)) return 0;
  Loop loop;
  loop.owner = owner;
  loop.right_button = flags & kTpmRightButton;
  // Sent before the pop-up opens, so the owner can bring the menu up to date first.
  send_message(owner, msg::InitMenu, menu);
  loop.open(menu, {x, y}, 0);
  if (loop.levels.empty()) return 0;
  int id = loop.run();
  // The owner may have been destroyed during the loop, hence the second test. The identifier is
  // returned even when it is also posted.
  if (id && !(flags & kTpmReturnCmd) && win(owner)) post_message(owner, msg::Command, static_cast<uint16_t>(id), 0);
  return id;
}

Handle tracked_popup_menu() { return tracked_menu_of_loop(); }
bool choose_tracked_item(uint16_t id) { return choose_in_loop(id); }

void track_menu_bar(Handle hwnd, int item, bool by_keyboard) {
  Window* w = win(hwnd);
  if (!w || !menu_obj(w->menu)) return;
  Loop loop;
  loop.owner = hwnd;
  loop.bar_window = hwnd;
  // The mark is taken before any menu message is sent and handed to the recorder together with the
  // choice.
  size_t recorded = recorder().press_mark();
  send_message(hwnd, msg::InitMenu, w->menu);
  // A command item opens nothing here, but the loop still runs with it highlighted until a release
  // or Enter chooses it.
  loop.open_bar(item);
  if (by_keyboard && !loop.levels.empty()) loop.set_sel(0, 0);
  int id = loop.run();
  if (id) recorder().host_choice(recorded, "menu " + std::to_string(id));
  if (id && win(hwnd)) post_message(hwnd, msg::Command, static_cast<uint16_t>(id), 0);
}

void track_system_menu(Handle hwnd, bool by_keyboard) {
  Window* w = win(hwnd);
  if (!w) return;
  Handle menu = get_system_menu(hwnd, false);
  // Done at each opening, since the window's state may have changed since the copy was made.
  update_system_menu(hwnd, menu);
  if (!(w = win(hwnd))) return;
  FrameLayout f = frame_layout(*w);
  // For an icon the point lies just above its top edge, so a menu that does not fit below it
  // stands clear of the icon.
  Point at = w->show == ShowState::Minimized ? Point{w->rect.left, w->rect.top - 1}
                                             : Point{w->rect.left + f.sys_box.left, w->rect.top + f.bar.bottom + 1};
  Loop loop;
  loop.owner = hwnd;
  loop.system = true;
  // Opened by key there is no first click, so the second-click command stays 0.
  if (!by_keyboard) {
    loop.opened_at = now_ms();
    if (w->show == ShowState::Minimized) {
      loop.second_click = w->rect;
      loop.second_click_command = sc::Restore;
    } else {
      // The box is moved from window to screen coordinates, in which message points are compared.
      loop.second_click = f.sys_box.offset(w->rect.left, w->rect.top);
      loop.second_click_command = sc::Close;
    }
  }
  size_t recorded = recorder().press_mark();
  send_message(hwnd, msg::InitMenu, menu);
  loop.open(menu, at, 0);
  if (loop.levels.empty()) return;
  if (by_keyboard) loop.set_sel(0, 0);
  int id = loop.run();
  if (id) recorder().host_choice(recorded, "syscommand " + std::to_string(id));
  if (id && win(hwnd)) {
    // The cursor position goes along with the command, read after the loop and not when the menu
    // opened.
    Point c = get_cursor_pos();
    post_message(hwnd, msg::SysCommand, static_cast<uint16_t>(id), pack_point(c));
  }
}

}  // namespace zintar::platform::user
