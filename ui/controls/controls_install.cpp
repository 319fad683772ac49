// Start-up of the controls unit.
#include "ui/controls/controls_unit.h"
#include "ui/units.h"

namespace zintar::ui::controls {

void install_control_state();

void install_controls() {
  install_control_state();
  register_control_functions();
  register_window_functions();
  register_control_commands();
}

}  // namespace zintar::ui::controls
