// The end of a run as the window sees it: the screenshot of --screenshot, and the inactive
// state, in which a window that is still open after the program was halted (by a break)
// stays on the screen, without its break check, until the user closes it.
#include <cstdio>

#include "core/errors.h"
#include "platform/display/display.h"
#include "platform/host/session.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "ui/three_d_controls.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;

namespace {

bool g_screenshot_taken = false;
bool g_inactive = false;

void on_halt(int code, bool fault) {
  // The screen as it was when the program stopped, before the window lingers.
  take_exit_screenshot();
  if (fault || run_cut_short()) return;
  Handle h = main_window();
  if (!h) return;
  user::get_system_menu(h, true);
  release_3d_at_halt();
  core::run_remaining_exit_handlers(code, fault);
  main_window_state().break_check = false;
  g_inactive = true;
  user::Message m;
  while (user::get_message(m)) {
    user::translate_message(m);
    user::dispatch_message(m);
  }
}

}  // namespace

void take_exit_screenshot() {
  if (g_screenshot_taken) return;
  const std::string& path = platform::session().options.screenshot_file;
  if (path.empty()) return;
  g_screenshot_taken = true;
  std::string error;
  if (!platform::display::write_screenshot(path, &error)) {
    std::fprintf(stderr, "zintar: cannot write the screenshot %s: %s\n", path.c_str(), error.c_str());
    platform::session().note_output_failed();
  }
}

bool in_inactive_state() { return g_inactive; }

void install_inactive_state() {
  g_screenshot_taken = false;
  g_inactive = false;
  core::add_exit_handler(&on_halt);
}

}  // namespace zintar::ui::window
