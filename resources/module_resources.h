// The module's resources (menus and dialog templates), compiled from resources/module.res
// at build time. Names are compared without regard to case.
#pragma once

#include <string_view>

#include "platform/user/resource_templates.h"

namespace zintar::resources {

const platform::user::DialogTemplate* find_dialog(std::string_view name);
const platform::user::MenuTemplate* find_menu(std::string_view name);

// The generated tables.
extern const platform::user::MenuTemplate kModuleMenus[];
extern const int kModuleMenuCount;
extern const platform::user::DialogTemplate kModuleDialogs[];
extern const int kModuleDialogCount;

}  // namespace zintar::resources
