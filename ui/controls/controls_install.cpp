// Start-up of the controls unit.
#include "ui/controls/controls_unit.h"
#include "ui/units.h"

namespace zintar::ui {

namespace controls {
void install_control_state();
}  // namespace controls

void install_controls() {
  controls::install_control_state();
  controls::register_control_functions();
  controls::register_window_functions();
  controls::register_control_commands();
}

}  // namespace zintar::ui
