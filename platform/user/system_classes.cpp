// The classes every run has: menus, buttons and dialogs. Later controls register theirs
// next to them.
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user::detail {

void register_menu_class();

void register_system_classes() {
  register_menu_class();
  register_button_class();
  register_scroll_bar_class();
  register_static_class();
  register_list_box_class();
  register_edit_class();
  register_combo_box_class();
  register_dialog_class();
}

}  // namespace zintar::platform::user::detail
