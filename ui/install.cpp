// Start-up of the user-interface subsystem: each unit installs itself.
#include "core/subsystems.h"
#include "ui/message_box.h"
#include "ui/units.h"

namespace zintar {

void install_ui() {
  ui::install_window_system();
  ui::install_graphics();
  ui::install_text_output();
  ui::install_bitmaps();
  ui::install_printing();
  ui::register_message_box_command();
}

}  // namespace zintar
