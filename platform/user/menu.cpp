// Menu objects and their items.
#include "platform/user/menu.h"

#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

// Keeps menus as objects in the shared handle table and edits their item lists. A pop-up item
// stores the handle of its menu and not the object, so every step into a nested menu is a fresh
// table lookup that can fail. Calls that address one item go through locate, which yields the menu
// that really holds it and the index there; make_item builds the new items. Editing items repaints
// nothing: a window takes up the change through draw_menu_bar or set_menu.
MenuObject* menu_of(Handle h) { return handle_table().get<MenuObject>(h); }

// The item at a position or with a command identifier (pop-ups searched depth first); the
// menu that holds it and its index there.
bool locate(Handle menu, unsigned item, unsigned flags, MenuObject*& owner, size_t& index, int depth = 0) {
  // owner and index are written only on success. The depth limit ends the search when pop-ups
  // contain one another: depths 0 to 8 are searched, anything deeper counts as not found.
  MenuObject* m = menu_of(menu);
  if (!m || depth > 8) return false;
  // A position counts within this one menu and does not lead into its pop-ups.
  if (flags & mf::ByPosition) {
    if (item >= m->items.size()) return false;
    owner = m;
    index = item;
    return true;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // Pop-ups and separators are passed over, so they can be addressed by position only. The
    // number is cut to 16 bits: 0x10005 finds the item with identifier 5.
    if (!(it.flags & mf::Popup) && !(it.flags & mf::Separator) && it.id == static_cast<uint16_t>(item)) {
      owner = m;
      index = i;
      return true;
    }
    if ((it.flags & mf::Popup) && locate(it.popup, item, flags, owner, index, depth + 1)) return true;
  }
  return false;
}

// Keeps the flags that describe an item and drops those that only address one: 0x0411 (by
// position, pop-up, greyed) is stored as 0x0011.
bool make_item(unsigned flags, uint16_t id, std::string_view text, MenuItem& out) {
  out.flags = flags & (mf::Grayed | mf::Disabled | mf::Checked | mf::Popup | mf::MenuBarBreak | mf::MenuBreak |
                       mf::Separator | mf::Help);
  if (flags & mf::Popup) {
    // The pop-up must exist already. On failure out is half filled, and the callers discard it.
    if (!menu_of(id)) return false;
    out.popup = id;
    out.id = 0;
  } else {
    out.id = id;
  }
  out.text = (flags & mf::Separator) ? std::string() : std::string(text);
  return true;
}

void changed(Handle) {
  // A window shows a changed bar only after draw_menu_bar, as programs expect.
}

}  // namespace

Handle default_system_menu() {
  Handle m = create_popup_menu();
  append_menu(m, 0, sc::Restore, "&Wiederherstellen");
  append_menu(m, 0, sc::Move, "&Verschieben");
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and the "e" would be one.
  append_menu(m, 0, sc::Size, "&Gr\xF6\xDF" "e \xE4ndern");
  append_menu(m, 0, sc::Minimize, "Sy&mbol");
  append_menu(m, 0, sc::Maximize, "Voll&bild");
  append_menu(m, mf::Separator, 0, "");
  append_menu(m, 0, sc::Close, "&Schlie\xDF" "en\tAlt+F4");
  append_menu(m, mf::Separator, 0, "");
  append_menu(m, 0, sc::TaskList, "&Wechseln zu...\tStrg+Esc");
  return m;
}

// A child window's menu field is not treated as a menu, just as set_menu and get_menu refuse
// children, so it is cleared without destroying anything.
void destroy_owned_menus(Window& w) {
  if (w.menu && !w.is_child()) destroy_menu(w.menu);
  if (w.sys_menu) destroy_menu(w.sys_menu);
  w.menu = w.sys_menu = 0;
}

}  // namespace detail

using namespace detail;

Handle create_menu() { return handle_table().add(std::make_unique<MenuObject>()); }

Handle create_popup_menu() {
  auto m = std::make_unique<MenuObject>();
  m->is_popup = true;
  return handle_table().add(std::move(m));
}

bool destroy_menu(Handle menu) {
  MenuObject* m = menu_of(menu);
  if (!m) return false;
  // The pop-up handles are copied first, because the items are gone once the menu leaves the
  // table.
  std::vector<Handle> popups;
  for (const MenuItem& it : m->items)
    if (it.flags & mf::Popup) popups.push_back(it.popup);
  // Removing the menu before the recursion ends a cycle: a pop-up leading back here no longer
  // finds it.
  handle_table().remove(menu);
  for (Handle p : popups) destroy_menu(p);
  // A window whose bar this was has no bar any more.
  for (Handle h : handle_table().all(ObjectType::Window))
    if (Window* w = win(h)) {
      if (w->menu == menu) w->menu = 0;
      if (w->sys_menu == menu) w->sys_menu = 0;
    }
  return true;
}

bool is_menu(Handle h) { return menu_of(h) != nullptr; }

bool append_menu(Handle menu, unsigned flags, uint16_t id, std::string_view text) {
  MenuObject* m = menu_of(menu);
  MenuItem item;
  if (!m || !make_item(flags, id, text, item)) return false;
  // item.popup is 0 unless the item is a pop-up, so this refuses just a menu added directly to
  // itself.
  if (item.popup == menu) return false;
  m->items.push_back(item);
  changed(menu);
  return true;
}

// position is an index with mf::ByPosition, otherwise the identifier of the item to insert before.
bool insert_menu(Handle menu, unsigned position, unsigned flags, uint16_t id, std::string_view text) {
  MenuObject* m = menu_of(menu);
  MenuItem item;
  if (!m || !make_item(flags & ~mf::ByPosition, id, text, item)) return false;
  if (flags & mf::ByPosition) {
    // In a menu of three items, position 1 inserts before the second; 3, anything larger and
    // 0xFFFF append.
    if (position == 0xFFFF || position >= m->items.size()) m->items.push_back(item);
    else m->items.insert(m->items.begin() + position, item);
    return true;
  }
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, position, flags, owner, index)) return false;
  // The found item may sit in a nested pop-up; the new one then goes there and not into menu
  // itself.
  owner->items.insert(owner->items.begin() + index, item);
  return true;
}

bool modify_menu(Handle menu, unsigned position, unsigned flags, uint16_t id, std::string_view text) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  MenuItem item;
  if (!locate(menu, position, flags, owner, index) || !make_item(flags & ~mf::ByPosition, id, text, item)) return false;
  // The item is replaced as a whole: a check mark not given in flags is lost, and rect is empty
  // until the bar is laid out again. A pop-up behind the old item is not destroyed.
  owner->items[index] = item;
  return true;
}

bool remove_menu(Handle menu, unsigned position, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, position, flags, owner, index)) return false;
  owner->items.erase(owner->items.begin() + index);
  return true;
}

bool delete_menu(Handle menu, unsigned position, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, position, flags, owner, index)) return false;
  // The handle must be read before the erase, which destroys the item holding it.
  Handle popup = (owner->items[index].flags & mf::Popup) ? owner->items[index].popup : 0;
  owner->items.erase(owner->items.begin() + index);
  if (popup) destroy_menu(popup);
  return true;
}

// flags carries both the way to address the item and its new state; without mf::Checked the mark
// is removed.
int check_menu_item(Handle menu, unsigned item, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, item, flags, owner, index)) return -1;
  unsigned& f = owner->items[index].flags;
  int old = (f & mf::Checked) ? static_cast<int>(mf::Checked) : 0;
  if (flags & mf::Checked) f |= mf::Checked;
  else f &= ~mf::Checked;
  return old;
}

int enable_menu_item(Handle menu, unsigned item, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, item, flags, owner, index)) return -1;
  unsigned& f = owner->items[index].flags;
  int old = static_cast<int>(f & (mf::Grayed | mf::Disabled));
  // Both bits are replaced together, and mf::Enabled, being 0, clears them. A checked, greyed item
  // (0x0009) given mf::Disabled becomes 0x000A, and 1 is returned.
  f = (f & ~(mf::Grayed | mf::Disabled)) | (flags & (mf::Grayed | mf::Disabled));
  return old;
}

int get_menu_state(Handle menu, unsigned item, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, item, flags, owner, index)) return -1;
  const MenuItem& it = owner->items[index];
  int st = static_cast<int>(it.flags & ~mf::Popup);
  // A pop-up reports its item count in the high byte: five items and no other flags give 0x0510.
  // Only a lookup by position gets here.
  if (it.flags & mf::Popup) st |= (get_menu_item_count(it.popup) << 8) | mf::Popup;
  return st;
}

int get_menu_item_count(Handle menu) {
  MenuObject* m = menu_of(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

int get_menu_item_id(Handle menu, int position) {
  MenuObject* m = menu_of(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return -1;
  const MenuItem& it = m->items[position];
  return (it.flags & mf::Popup) ? -1 : it.id;
}

Handle get_sub_menu(Handle menu, int position) {
  MenuObject* m = menu_of(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
  const MenuItem& it = m->items[position];
  return (it.flags & mf::Popup) ? it.popup : 0;
}

std::string get_menu_string(Handle menu, unsigned item, unsigned flags) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, item, flags, owner, index)) return {};
  return owner->items[index].text;
}

// The pointer leads into the menu's item vector, so it must not be kept across inserting or
// removing items or destroying the menu.
const MenuItem* find_menu_item(Handle menu, uint16_t id) {
  MenuObject* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, id, mf::ByCommand, owner, index)) return nullptr;
  return &owner->items[index];
}

// Menu 0 takes the bar away. The former menu is not destroyed and stays with the caller.
bool set_menu(Handle hwnd, Handle menu) {
  Window* w = win(hwnd);
  if (!w || w->is_child() || (menu && !menu_of(menu))) return false;
  w->menu = menu;
  // The frame changes height with the bar.
  set_window_pos(hwnd, 0, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoZOrder | swp::NoActivate | swp::FrameChanged);
  return true;
}

Handle get_menu(Handle hwnd) {
  Window* w = win(hwnd);
  return w && !w->is_child() && menu_of(w->menu) ? w->menu : 0;
}

bool draw_menu_bar(Handle hwnd) {
  Window* w = win(hwnd);
  if (!w || w->is_child()) return false;
  Rect before = w->client;
  nc_calc_size(hwnd);
  // The window is looked up again after the calculation instead of trusting the old pointer. A
  // client area that differs means the frame needs a new layout; otherwise repainting it is
  // enough.
  if ((w = win(hwnd)) && w->client != before) {
    // The bar now has another number of rows: lay the window out again.
    set_window_pos(hwnd, 0, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoZOrder | swp::NoActivate | swp::FrameChanged);
  } else {
    redraw_frame(hwnd);
  }
  return true;
}

Handle get_system_menu(Handle hwnd, bool revert) {
  Window* w = win(hwnd);
  if (!w) return 0;
  if (revert) {
    if (w->sys_menu) destroy_menu(w->sys_menu);
    if ((w = win(hwnd))) w->sys_menu = 0;
    return 0;
  }
  // Testing the object and not just the handle also replaces a copy that was destroyed in the
  // meantime.
  if (!menu_of(w->sys_menu)) w->sys_menu = default_system_menu();
  return w->sys_menu;
}

}  // namespace zintar::platform::user
