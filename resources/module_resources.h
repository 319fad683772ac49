// The module's resources (menus, dialog templates, icons and cursors), compiled from
// resources/module.res, resources/icons.res and resources/cursors.res at build time. Names are compared without regard to case.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/user/resource_templates.h"

namespace zintar::resources {

const platform::user::DialogTemplate* find_dialog(std::string_view name);
const platform::user::MenuTemplate* find_menu(std::string_view name);
const platform::user::IconTemplate* find_icon(std::string_view name);
const platform::user::IconTemplate* find_icon(uint16_t id);
// An icon by the text of a program's argument: a whole number is a resource number, any
// other text a resource name.
const platform::user::IconTemplate* find_icon_by_text(std::string_view text);
// The handle of a module icon, made once and kept while it is valid (no new handle for each
// control or window given the same icon); 0 when the module has no such icon.
platform::Handle icon_handle(const platform::user::IconTemplate* icon);

// The system's predefined icons, by their numbers 32512 (application) to 32516 (asterisk).
const platform::user::IconTemplate* find_system_icon(uint16_t id);

// The module's cursors ("DRUCKER") and the system's predefined cursors (32512 to 32516,
// 32640 to 32645), by name (without regard to case) or number; nullptr when there is none.
const platform::user::CursorTemplate* find_cursor(std::string_view name);
const platform::user::CursorTemplate* find_cursor(uint16_t id);

// The generated tables.
extern const platform::user::MenuTemplate kModuleMenus[];
extern const int kModuleMenuCount;
extern const platform::user::DialogTemplate kModuleDialogs[];
extern const int kModuleDialogCount;
extern const platform::user::IconTemplate kModuleIcons[];
extern const int kModuleIconCount;
extern const platform::user::IconTemplate kSystemIcons[];
extern const int kSystemIconCount;
extern const platform::user::CursorTemplate kModuleCursors[];
extern const int kModuleCursorCount;
extern const platform::user::CursorTemplate kSystemCursors[];
extern const int kSystemCursorCount;

}  // namespace zintar::resources
