#include "resources/module_resources.h"

#include <cctype>

namespace zintar::resources {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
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

}  // namespace zintar::resources
