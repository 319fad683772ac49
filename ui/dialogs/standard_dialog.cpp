#include "ui/dialogs/standard_dialog.h"

#include <algorithm>

#include "platform/user/user.h"
#include "ui/controls/controls_unit.h"
#include "ui/window/main_window.h"

namespace zintar::ui::dialogs {

bool run_standard_dialog(std::string_view template_name, DialogProc proc, intptr_t param) {
  int result = controls::run_template_dialog(template_name, window::main_window(), proc, param);
  // The area the dialog covered is painted again from the backing image before the
  // program goes on.
  window::repaint_main_window();
  return result == kConfirmed;
}

void keep_on_screen(Handle dlg) {
  namespace user = platform::user;
  platform::Rect r = user::get_window_rect(dlg);
  platform::Size screen = user::screen_size();
  int x = std::max(0, std::min(r.left, screen.cx - r.width()));
  int y = std::max(0, std::min(r.top, screen.cy - r.height()));
  if (x != r.left || y != r.top) user::move_window(dlg, x, y, r.width(), r.height(), false);
}

}  // namespace zintar::ui::dialogs
