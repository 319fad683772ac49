// Start-up of the window unit.
#include "core/errors.h"
#include "core/services.h"
#include "platform/host/session.h"
#include "ui/units.h"

namespace zintar::ui {
namespace {

// The message pump until the window system is built: it counts pump calls for timed
// events and ends a headless run that outlives its timeout.
void pump() {
  platform::Session& s = platform::session();
  s.events.tick();
  if (s.timed_out()) core::halt(255);
}

}  // namespace

void install_window_system() { core::g_services.pump = &pump; }

}  // namespace zintar::ui
