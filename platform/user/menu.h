// Menus: menu bars and pop-up menus with text items, separators and nested pop-ups, items
// addressed by command identifier (anywhere in the menu, pop-ups included) or by position;
// the menu bar of a window, the system menu, and pop-up menus tracked at a point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/base/handles.h"

namespace zintar::platform::user {

namespace mf {
enum : unsigned {
  ByCommand = 0x0000,
  Enabled = 0x0000,
  Grayed = 0x0001,
  Disabled = 0x0002,
  Checked = 0x0008,
  Popup = 0x0010,
  MenuBarBreak = 0x0020,
  MenuBreak = 0x0040,
  Hilite = 0x0080,
  ByPosition = 0x0400,
  Separator = 0x0800,
  Help = 0x4000,
};
}  // namespace mf

struct MenuItem {
  unsigned flags = 0;
  uint16_t id = 0;
  Handle popup = 0;
  std::string text;  // Windows-1252, "&" before the mnemonic
  Rect rect;         // where a menu bar shows it, relative to the bar
};

struct MenuObject : Object {
  static constexpr ObjectType kType = ObjectType::Menu;
  MenuObject() : Object(kType) {}
  bool is_popup = false;
  std::vector<MenuItem> items;
};

Handle create_menu();
Handle create_popup_menu();
// Destroys a menu and the pop-ups in it.
bool destroy_menu(Handle menu);
bool is_menu(Handle h);

// For a pop-up item (mf::Popup) `id` is the handle of the pop-up menu.
bool append_menu(Handle menu, unsigned flags, uint16_t id, std::string_view text);
bool insert_menu(Handle menu, unsigned position, unsigned flags, uint16_t id, std::string_view text);
bool modify_menu(Handle menu, unsigned position, unsigned flags, uint16_t id, std::string_view text);
// Removes an item; delete also destroys the pop-up behind it, remove keeps it.
bool delete_menu(Handle menu, unsigned position, unsigned flags);
bool remove_menu(Handle menu, unsigned position, unsigned flags);
// Previous state of the item, or -1 when there is no such item.
int check_menu_item(Handle menu, unsigned item, unsigned flags);
int enable_menu_item(Handle menu, unsigned item, unsigned flags);
int get_menu_state(Handle menu, unsigned item, unsigned flags);
int get_menu_item_count(Handle menu);
int get_menu_item_id(Handle menu, int position);  // -1 for a pop-up item
Handle get_sub_menu(Handle menu, int position);
std::string get_menu_string(Handle menu, unsigned item, unsigned flags);
// The item with a command identifier, searched in the pop-ups too.
const MenuItem* find_menu_item(Handle menu, uint16_t id);

bool set_menu(Handle hwnd, Handle menu);
Handle get_menu(Handle hwnd);
bool draw_menu_bar(Handle hwnd);
// The window's own copy of the system menu (made on first use); revert drops the copy.
Handle get_system_menu(Handle hwnd, bool revert);

// Tracks a pop-up menu at a screen point until an item is chosen or the menu is dismissed.
// Returns the chosen command identifier (0 for none); unless flags has kTpmReturnCmd, the
// choice is also posted to the owner as a command message.
constexpr unsigned kTpmRightButton = 0x0002;
constexpr unsigned kTpmReturnCmd = 0x0100;
int track_popup_menu(Handle menu, unsigned flags, int x, int y, Handle owner);
// The pop-up menu tracked by track_popup_menu at this moment (0 when none is open), and
// choosing one of its items by command identifier as a click would: a greyed, disabled or
// missing item is refused (false) and the menu stays open.
Handle tracked_popup_menu();
bool choose_tracked_item(uint16_t id);

// ---- For the frame of windows ----
// Lays the menu bar out for a window of that width; returns its height without the line
// below it (0 without a menu).
int menu_bar_height(Handle hwnd, int width);
// Paints the bar into the window context at bar (window coordinates).
void paint_menu_bar(Handle hwnd, Handle window_dc, const Rect& bar, int highlighted = -1);
// The bar item at a screen point, or -1.
int menu_bar_item_at(Handle hwnd, Point screen);
// Opens the bar item (its pop-up, or chooses a command item) and tracks the menu.
void track_menu_bar(Handle hwnd, int item, bool by_keyboard);
// Opens the system menu below the system-menu box.
void track_system_menu(Handle hwnd, bool by_keyboard);

}  // namespace zintar::platform::user
