/*
 * Looks up dialogs, menus, icons and cursors in tables built into the program, and turns module
 * icons into handles. Each search walks its table from the front and returns a pointer to the
 * first match, or nullptr. The pointers lead into the tables themselves, so callers do not free
 * them. icon_handle relies on this: it uses an icon's place in the module table to find the handle
 * it made earlier.
 */
#include "resources/module_resources.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/user/icon_draw.h"

namespace zintar::resources {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The module's cursors first: a name of the module's stands before the system's.
std::array<std::pair<const platform::user::CursorTemplate*, int>, 2> cursor_tables() {
  // The order decides when both tables hold the same name or number, because find_cursor stops at
  // the first match.
  return {{{kModuleCursors, kModuleCursorCount}, {kSystemCursors, kSystemCursorCount}}};
}

}  // namespace

const platform::user::DialogTemplate* find_dialog(std::string_view name) {
  for (int i = 0; i < kModuleDialogCount; ++i)
    if (same_name(kModuleDialogs[i].name, name)) return &kModuleDialogs[i];
  return nullptr;
}

const platform::user::MenuTemplate* find_menu(std::string_view name) {
  for (int i = 0; i < kModuleMenuCount; ++i)
    if (same_name(kModuleMenus[i].name, name)) return &kModuleMenus[i];
  return nullptr;
}

const platform::user::IconTemplate* find_icon(std::string_view name) {
  for (int i = 0; i < kModuleIconCount; ++i)
    if (same_name(kModuleIcons[i].name, name)) return &kModuleIcons[i];
  return nullptr;
}

const platform::user::IconTemplate* find_icon(uint16_t id) {
  // 0 never counts as a number, so an entry with id 0 can be found only by its name.
  if (id == 0) return nullptr;
  for (int i = 0; i < kModuleIconCount; ++i)
    if (kModuleIcons[i].id == id) return &kModuleIcons[i];
  return nullptr;
}

const platform::user::IconTemplate* find_icon_by_text(std::string_view v) {
  long number = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
  // The whole text must be a number: "12" is looked up as number 12, while "12a" stops early and
  // is taken as a name.
  if (!v.empty() && ec == std::errc() && end == v.data() + v.size()) {
    // A number outside the 16-bit range is not tried as a name: "70000" and "-5" find nothing.
    // Without this check the cast would turn 70000 into 4464.
    if (number < 1 || number > 65535) return nullptr;
    return find_icon(static_cast<uint16_t>(number));
  }
  return find_icon(v);
}

platform::Handle icon_handle(const platform::user::IconTemplate* icon) {
  // Only pointers into the module's table are accepted, since the position there is the index
  // below. A system icon gives 0.
  if (!icon || icon < kModuleIcons || icon >= kModuleIcons + kModuleIconCount) return 0;
  static std::vector<platform::Handle> handles;
  if (handles.empty()) handles.resize(static_cast<size_t>(kModuleIconCount), 0);
  platform::Handle& h = handles[static_cast<size_t>(icon - kModuleIcons)];
  // A slot starts at 0, and its handle may later stop standing for this icon. In both cases the
  // picture differs, and a new handle is made and kept.
  if (platform::user::icon_picture(h) != icon) h = platform::user::create_icon(icon);
  return h;
}

const platform::user::IconTemplate* find_system_icon(uint16_t id) {
  for (int i = 0; i < kSystemIconCount; ++i)
    if (kSystemIcons[i].id == id) return &kSystemIcons[i];
  return nullptr;
}

const platform::user::CursorTemplate* find_cursor(std::string_view name) {
  for (const auto& [table, count] : cursor_tables())
    for (int i = 0; i < count; ++i)
      if (same_name(table[i].name, name)) return &table[i];
  return nullptr;
}

const platform::user::CursorTemplate* find_cursor(uint16_t id) {
  if (id == 0) return nullptr;
  for (const auto& [table, count] : cursor_tables())
    for (int i = 0; i < count; ++i)
      if (table[i].id == id) return &table[i];
  return nullptr;
}

}  // namespace zintar::resources
