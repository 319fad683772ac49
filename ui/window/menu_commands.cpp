// The menu commands: the main window's menu bar built item by item (command items, pop-ups
// with one nested level), context menus shown at a client point, and items inserted,
// checked, greyed and removed by command identifier. The transcript records the bar each
// time it changes and each context menu shown.
#include <string>

#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/services.h"
#include "core/state.h"
#include "core/tokens.h"
#include "platform/host/cp1252.h"
#include "platform/host/session.h"
#include "platform/host/transcript.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace mf = platform::user::mf;

namespace {

// The pop-up the item commands append to, the one current before a nested pop-up was
// opened, and whether a nested pop-up is open. They live for the whole run; a menu that is
// destroyed (a context menu after it was shown, a removed pop-up) stops being either, so no
// command reaches a dead or reused handle.
struct MenuBuilder {
  Handle current = 0;
  Handle parent = 0;
  bool nested = false;
  std::string reported;  // the bar last written to the transcript
};

MenuBuilder& builder() {
  static MenuBuilder b;
  return b;
}

void forget_menu(Handle m) {
  MenuBuilder& b = builder();
  if (b.current == m) b.current = 0;
  if (b.parent == m) b.parent = 0;
}

std::string quoted(std::string_view cp1252) { return platform::json_quote(platform::cp1252_to_utf8(cp1252)); }

std::string items_json(Handle menu, int depth = 0) {
  std::string out = "[";
  const auto* m = platform::handle_table().get<user::MenuObject>(menu);
  if (m && depth < 4) {
    bool first = true;
    for (const user::MenuItem& it : m->items) {
      std::string flags;
      auto flag = [&](const char* f) { flags += (flags.empty() ? "\"" : ",\"") + std::string(f) + "\""; };
      if (it.flags & mf::Separator) flag("separator");
      if (it.flags & mf::Popup) flag("popup");
      if (it.flags & mf::Checked) flag("checked");
      if (it.flags & mf::Grayed) flag("greyed");
      if (it.flags & mf::Disabled) flag("disabled");
      out += first ? "{" : ",{";
      first = false;
      out += "\"id\":" + std::to_string((it.flags & (mf::Popup | mf::Separator)) ? 0 : it.id);
      out += ",\"text\":" + quoted(it.text) + ",\"flags\":[" + flags + "]";
      if (it.flags & mf::Popup) out += ",\"items\":" + items_json(it.popup, depth + 1);
      out += "}";
    }
  }
  return out + "]";
}

// Writes the bar to the transcript when it differs from the one written last.
void report_bar() {
  platform::Transcript& tr = platform::session().transcript;
  Handle h = main_window();
  if (!tr.active() || !h) return;
  std::string items = items_json(user::get_menu(h));
  MenuBuilder& b = builder();
  if (items == b.reported) return;
  b.reported = items;
  tr.emit(platform::JsonLine("menu").raw("items", items));
}

void refresh(Handle h) {
  user::invalidate_rect(h, nullptr, false);
  user::update_window(h);
  report_bar();
}

// The window's bar, made empty and attached when there is none.
Handle bar_of(Handle h) {
  Handle bar = user::get_menu(h);
  if (!bar) {
    bar = user::create_menu();
    user::set_menu(h, bar);
    main_window_state().menu = bar;
  }
  return bar;
}

// Returns when the error mode lets the program go on; the caller then stops.
void menu_error() { core::runtime_error(226, ""); }

void cmd_menu_item() {
  ensure_window();
  Handle h = main_window();
  Handle bar = bar_of(h);
  int16_t id = core::read_int(',');
  Text t = core::read_string(' ');
  if (!user::append_menu(bar, 0, static_cast<uint16_t>(id), t.view())) {
    menu_error();
    return;
  }
  user::draw_menu_bar(h);
  refresh(h);
}

void cmd_menu_drop() {
  ensure_window();
  Handle h = main_window();
  Handle bar = bar_of(h);
  Text t = core::read_string(' ');
  Handle popup = user::create_popup_menu();
  MenuBuilder& b = builder();
  b.current = popup;
  if (!user::append_menu(bar, mf::Popup, static_cast<uint16_t>(popup), t.view())) {
    user::destroy_menu(popup);
    forget_menu(popup);
    menu_error();
    return;
  }
  user::draw_menu_bar(h);
  refresh(h);
}

void cmd_submenu() {
  MenuBuilder& b = builder();
  if (b.nested) {
    core::runtime_error(227, "");
    return;
  }
  Text t = core::read_string(' ');
  if (!user::is_menu(b.current)) {
    menu_error();
    return;
  }
  Handle popup = user::create_popup_menu();
  if (!user::append_menu(b.current, mf::Popup, static_cast<uint16_t>(popup), t.view())) {
    user::destroy_menu(popup);
    menu_error();
    return;
  }
  b.parent = b.current;
  b.nested = true;
  b.current = popup;
  report_bar();
}

void cmd_end_submenu() {
  // Closing a nested pop-up that was never opened changes nothing: the current pop-up is
  // not replaced by an empty parent.
  MenuBuilder& b = builder();
  if (!b.nested) return;
  b.current = b.parent;
  b.parent = 0;
  b.nested = false;
}

void cmd_popup_item() {
  int16_t id = core::read_int(',');
  Text t = core::read_string(' ');
  if (!user::append_menu(builder().current, 0, static_cast<uint16_t>(id), t.view())) {
    menu_error();
    return;
  }
  report_bar();
}

void cmd_popup_separator() {
  if (!user::append_menu(builder().current, mf::Separator, 0, "")) {
    menu_error();
    return;
  }
  report_bar();
}

// A new context menu becomes the current pop-up; a nested pop-up left open stays open, so
// that its close still leads back to its parent.
void cmd_popup() { builder().current = user::create_popup_menu(); }

// Whether the menu m is a pop-up of the menu `in` or of one of its pop-ups.
bool holds_popup(Handle in, Handle m, int depth = 0) {
  const auto* obj = platform::handle_table().get<user::MenuObject>(in);
  if (!obj || depth > 8) return false;
  for (const user::MenuItem& it : obj->items)
    if ((it.flags & mf::Popup) && (it.popup == m || holds_popup(it.popup, m, depth + 1))) return true;
  return false;
}

// The current pop-up, when it is a context menu of its own (not a pop-up of the bar, nor a
// nested pop-up inside one).
bool is_context_menu(Handle m, Handle bar) { return user::is_menu(m) && !holds_popup(bar, m); }

// A menu destroyed with its parent (a nested pop-up of a removed pop-up or of a shown
// context menu) stops being the current or the parent pop-up as well.
void forget_dead_menus() {
  MenuBuilder& b = builder();
  if (b.current && !user::is_menu(b.current)) b.current = 0;
  if (b.parent && !user::is_menu(b.parent)) b.parent = 0;
}

void cmd_popup_show() {
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(' ');
  ensure_window();
  Handle h = main_window();
  MenuBuilder& b = builder();
  Handle m = b.current;
  // Without a current pop-up (none made, or the last one shown and destroyed) nothing is shown.
  if (!user::is_menu(m)) return;
  platform::Point p = user::client_to_screen(h, {x, y});
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("context_menu").nums("at", {x, y}).raw("items", items_json(m)));
  user::track_popup_menu(m, 0, p.x, p.y, h);
  // The menu is destroyed after it was shown; a pop-up of the bar shown this way stays.
  if (is_context_menu(m, user::get_menu(h))) {
    user::destroy_menu(m);
    forget_menu(m);
    forget_dead_menus();
  }
  if (Handle w = main_window()) {
    user::invalidate_rect(w, nullptr, false);
    user::update_window(w);
  }
}

// The edits act on the bar only when the window has one.
Handle existing_bar() {
  Handle h = main_window();
  return h ? user::get_menu(h) : 0;
}

void bar_changed() {
  Handle h = main_window();
  user::draw_menu_bar(h);
  refresh(h);
}

void cmd_menu_insert() {
  int16_t pos = core::read_int(',');
  int16_t id = core::read_int(',');
  Text t = core::read_string(' ');
  Handle bar = existing_bar();
  if (!bar) return;
  if (!user::insert_menu(bar, static_cast<uint16_t>(pos), mf::ByCommand, static_cast<uint16_t>(id), t.view()))
    {
    menu_error();
    return;
  }
  bar_changed();
}

void cmd_menu_check() {
  int16_t id = core::read_int(',');
  int16_t state = core::read_int(' ');
  Handle bar = existing_bar();
  if (!bar) return;
  user::check_menu_item(bar, static_cast<uint16_t>(id), state ? unsigned{mf::Checked} : 0u);
  bar_changed();
}

void cmd_menu_enable() {
  int16_t id = core::read_int(',');
  int16_t flags = core::read_int(' ');
  Handle bar = existing_bar();
  if (!bar) return;
  user::enable_menu_item(bar, static_cast<uint16_t>(id), static_cast<unsigned>(flags) & (mf::Grayed | mf::Disabled));
  bar_changed();
}

// The index in the bar of the pop-up item whose pop-up has this handle, or -1.
int popup_index(Handle bar, uint16_t id) {
  const auto* obj = platform::handle_table().get<user::MenuObject>(bar);
  if (!obj) return -1;
  for (size_t i = 0; i < obj->items.size(); ++i)
    if ((obj->items[i].flags & mf::Popup) && obj->items[i].popup == id) return static_cast<int>(i);
  return -1;
}

void cmd_menu_remove() {
  int16_t id = core::read_int(' ');
  Handle bar = existing_bar();
  if (!bar) return;
  if (int i = popup_index(bar, static_cast<uint16_t>(id)); i >= 0) {
    // A pop-up item taken out of the bar would be lost with its pop-up: it is destroyed.
    Handle popup = static_cast<Handle>(static_cast<uint16_t>(id));
    user::delete_menu(bar, static_cast<unsigned>(i), mf::ByPosition);
    forget_menu(popup);
    forget_dead_menus();
  } else {
    user::remove_menu(bar, static_cast<uint16_t>(id), mf::ByCommand);
  }
  bar_changed();
}

void reset_menus() { builder() = MenuBuilder{}; }

}  // namespace

void register_menu_commands() {
  core::register_command(cmd::MENUITEM, cmd_menu_item);
  core::register_command(cmd::MENUDROP, cmd_menu_drop);
  core::register_command(cmd::SUBMENU, cmd_submenu);
  core::register_command(cmd::ENDSUBMENU, cmd_end_submenu);
  core::register_command(cmd::POPUPITEM, cmd_popup_item);
  core::register_command(cmd::POPUPSEP, cmd_popup_separator);
  core::register_command(cmd::POPUP, cmd_popup);
  core::register_command(cmd::POPUPSHOW, cmd_popup_show);
  core::register_command(cmd::MENUINSERT, cmd_menu_insert);
  core::register_command(cmd::MENUCHECK, cmd_menu_check);
  core::register_command(cmd::MENUENABLE, cmd_menu_enable);
  core::register_command(cmd::MENUREMOVE, cmd_menu_remove);
  core::add_run_start_hook(&reset_menus);
}

}  // namespace zintar::ui::window
