// Start-up of the window unit: the display (headless, or a real host window when a display
// is reachable), the window manager, the class "DIALOG", the 3-D switch, the caption, the
// halt handler, the commands and system variables, and what the core calls: the message
// pump, the main-window handle, repaints, and the window's part of the common ending.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errors.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/display/display.h"
#include "platform/gdi/color.h"
#include "platform/host/cp1252.h"
#include "platform/host/msgbox.h"
#include "platform/host/session.h"
#include "platform/user/message_box_window.h"
#include "platform/user/user.h"
#include "ui/three_d_controls.h"
#include "ui/units.h"
#include "ui/print/print_cursor.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

extern char** environ;

namespace zintar::ui::window {

namespace user = platform::user;
namespace display = platform::display;

namespace {

// The environment variable ZIN3D, its name compared without regard to the case of a-z; its
// value cut to 20 characters.
std::string zin3d_value() {
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (!eq || eq - *e != 5) continue;
    bool same = true;
    for (int i = 0; i < 5; ++i)
      if (std::toupper(static_cast<unsigned char>((*e)[i])) != "ZIN3D"[i]) same = false;
    if (same) return std::string(eq + 1).substr(0, 20);
  }
  return {};
}

void start_display() {
  platform::Options& o = platform::session().options;
  platform::Size screen{o.screen_width, o.screen_height};
  platform::gdi::set_color_depth(o.color_depth);
  std::unique_ptr<display::Display> d;
  if (!o.headless) {
    std::string error;
    d = display::make_sdl_display(screen, error);
    if (!d) std::fprintf(stderr, "zintar: no display (%s); running headless\n", error.c_str());
  }
  if (!d) d = display::make_headless_display(screen);
  bool interactive = d->interactive();
  display::set_display(std::move(d));
  if (interactive) print::show_current_cursor();
  user::init(screen.cx, screen.cy);
  user::set_idle_source(&deliver_next_script_event);
  // Fields cut, copy and paste through the display's clipboard (the host's on a real display).
  user::set_clipboard_host([] { return display::display().clipboard_text(); },
                           [](const std::string& t) { display::display().set_clipboard_text(t); });
  if (interactive) user::set_host_pump([](bool blocking) { display::display().pump(blocking); });
  // Boxes are windows also headless, so that a screenshot shows them; the scripted input
  // answers them (or leaves them their default button).
  platform::set_message_box_service(&user::window_message_boxes());
  // Closing the host window is the user closing the main window.
  display::set_close_request([] {
    if (Handle h = main_window()) user::post_message(h, user::msg::SysCommand, user::sc::Close, 0);
    else core::halt(255);
  });
}

}  // namespace

bool three_d_from(std::string_view value) {
  // Only exactly these two, in capitals, switch the 3-D look off.
  return !(value == "NO" || value == "NEIN");
}

namespace {

// The program's start-up defaults of the window unit.
void reset_for_run() {
  MainWindow& w = main_window_state();
  w.style_setting = 15;
  w.window_style = window_style_of(15);
  w.place_x = w.place_y = 0;
  w.place_w = 640;
  w.place_h = 480;
  w.copy_w = 640;
  w.copy_h = 480;
  w.caption = "ZINTAR";
  reset_event_registers();
}

void end_window(bool) {
  take_exit_screenshot();
  destroy_main_window();
}

uint16_t service_main_window() { return main_window(); }

}  // namespace

void install_window_system() {
  start_display();
  MainWindow& w = main_window_state();
  w = MainWindow{};
  w.three_d = three_d_from(zin3d_value());
  // The platform's 3-D controls library gives dialogs and controls their look; it is
  // released again at halt.
  if (w.three_d && find_file("Ctl3D.DLL", "ZINTAR")) load_3d("ZINTAR", true);
  core::add_exit_handler([](int, bool) { release_3d_at_halt(); });
  register_dialog_window_class();
  std::string caption;
  platform::utf8_to_cp1252(platform::session().options.self_path, caption);
  w.caption = caption.substr(0, 256);
  install_inactive_state();

  core::g_services.pump = &pump_messages;
  core::g_services.main_window = &service_main_window;
  core::g_services.repaint_main_window = &repaint_main_window;
  core::g_services.show_pointer = [] { display::display().show_cursor(true); };
  core::add_run_start_hook(&reset_for_run);
  core::add_ending_hook(core::EndPhase::DestroyWindow, &end_window);

  register_window_commands();
  register_wait_commands();
  register_menu_commands();
  register_event_functions();
  register_window_sysvars();
}

}  // namespace zintar::ui::window
