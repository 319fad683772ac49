// Start-up of the user-interface subsystem.
#include "core/errors.h"
#include "core/services.h"
#include "core/subsystems.h"
#include "platform/host/session.h"
#include "ui/message_box.h"

namespace zintar {
namespace {

// The message pump until the window system is built: it counts pump calls for timed
// events and ends a headless run that outlives its timeout.
void pump() {
  platform::Session& s = platform::session();
  s.events.tick();
  if (s.timed_out()) core::halt(255);
}

}  // namespace

void install_ui() {
  core::g_services.pump = &pump;
  ui::register_message_box_command();
}

}  // namespace zintar
