// Start-up of the user-interface subsystem: each unit installs itself.
#include "core/subsystems.h"
#include "platform/host/versions.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/message_box.h"
#include "ui/three_d_controls.h"
#include "ui/units.h"

namespace zintar {

void install_ui() {
  ui::init_three_d_support(platform::kWindowsMajor, platform::kWindowsMinor);
  // This call also registers the dialog results' system variables and their run-start hook, so
  // they need no line of their own here.
  ui::lists::install_element_list();
  ui::window::install_window_system();
  ui::graphics::install_graphics();
  ui::text::install_text_output();
  ui::bitmap::install_bitmaps();
  ui::print::install_printing();
  ui::controls::install_controls();
  ui::dialogs::install_dialogs();
  ui::register_message_box_command();
  ui::install_clipboard_commands();
  ui::install_cursor_commands();
  ui::dialogs::install_file_dialogs();
  // Reads the help settings from the session's configuration file at once, so the session's
  // options must be set before this runs.
  ui::install_help_command();
}

}  // namespace zintar
