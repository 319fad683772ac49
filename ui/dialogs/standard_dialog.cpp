#include "ui/dialogs/standard_dialog.h"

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

}  // namespace zintar::ui::dialogs
