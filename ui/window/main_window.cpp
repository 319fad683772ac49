// The main window: created on first need at screen size and then put at the placement in
// force, with its own context, a screen-sized backing image in a memory context, and the
// built-in menu bar; destroyed by the program's end or by the user.
#include "ui/window/main_window.h"

#include "core/errors.h"
#include "platform/display/display.h"
#include "platform/gdi/gdi.h"
#include "platform/host/session.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "platform/user/styles.h"
#include "platform/user/user.h"
#include "resources/module_resources.h"
#include "ui/window/window_listener.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace gdi = platform::gdi;

namespace {

// Creates the single main window on demand, keeps its state in one shared MainWindow, and switches
// the drawing targets between the window and a printer. ensure_window registers the class, creates
// the window, whose procedure sets the exists flag, then builds the backing image and points the
// targets at the screen and image contexts. The accessors read that state afterwards. When the
// window is destroyed, its procedure calls release_window_contexts, and a later ensure_window can
// build a new one.
WindowListener g_listener;

// The menu bar the module carries, "LEER": one command item "©" with the identifier 32767.
// A module without it gives a window without a menu bar.
Handle builtin_menu() {
  const user::MenuTemplate* t = resources::find_menu("LEER");
  return t ? user::load_menu(*t) : 0;
}

}  // namespace

MainWindow& main_window_state() {
  static MainWindow w;
  return w;
}

// Bits 0 to 3 of the setting become bits 16 to 19 of the style, and bit 6 adds Popup. A setting of
// 5 gives 0x00050000, and 69 gives the same with Popup added. Bits 4 and 5 do not enter the style;
// ensure_window reads them for the menu bar and the background.
uint32_t window_style_of(uint16_t setting) {
  uint32_t st = static_cast<uint32_t>(setting & 15) << 16;
  if (setting & 64) st |= platform::user::ws::Popup;
  return st;
}

void set_window_listener(const WindowListener& listener) { g_listener = listener; }
const WindowListener& window_listener() { return g_listener; }

// Compares the outer rectangle, the client rectangle and the caption with the last report and
// stops when all are equal, so it can be called after every message that may have changed them.
// The values are remembered even while the transcript is inactive.
void report_window_geometry() {
  MainWindow& w = main_window_state();
  // Positions passed through during creation are held back; ensure_window reports the final one
  // once the creating flag is off.
  if (!w.exists || w.creating || !user::is_window(w.hwnd)) return;
  platform::Rect r = user::get_window_rect(w.hwnd);
  platform::Rect c = user::get_client_rect(w.hwnd);
  platform::Point o = user::client_to_screen(w.hwnd, {0, 0});
  // The client rectangle starts at 0, 0, so it is shifted to screen coordinates: a 600 by 400
  // client area with its origin at 4, 30 becomes 4, 30, 604, 430.
  c = c.offset(o.x, o.y);
  std::string caption = user::get_window_text(w.hwnd);
  if (w.reported && r == w.reported_rect && c == w.reported_client && caption == w.reported_caption) return;
  w.reported = true;
  w.reported_rect = r;
  w.reported_client = c;
  w.reported_caption = caption;
  auto& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("window")
                .num("hwnd", w.hwnd)
                .str("caption", caption)
                .nums("rect", {r.left, r.top, r.right, r.bottom})
                .nums("client", {c.left, c.top, c.right, c.bottom}));
}

void ensure_window() {
  MainWindow& w = main_window_state();
  if (w.exists) return;
  platform::Size scr = user::screen_size();
  // The size must be set before the window is created, because the Create message hands it to the
  // listener.
  w.screen_width = static_cast<int16_t>(scr.cx);
  w.screen_height = static_cast<int16_t>(scr.cy);
  w.menu = (w.style_setting & 16) ? 0 : builtin_menu();
  if (!w.fenster_registered || !user::class_registered(kMainClass)) {
    // The background is decided at registration, from style bit 5.
    register_main_class((w.style_setting & 32) != 0);
    w.fenster_registered = true;
  }
  w.window_style = window_style_of(w.style_setting);
  w.creating = true;
  user::CreateParams p;
  p.class_name = kMainClass;
  p.text = w.caption;
  p.style = w.window_style;
  p.x = 0;
  p.y = 0;
  p.width = scr.cx;
  p.height = scr.cy;
  p.menu = w.menu;
  Handle h = user::create_window(p);
  if (!h) {
    w.creating = false;
    // No window took the menu over, so it has to be destroyed here.
    if (w.menu) user::destroy_menu(w.menu);
    w.menu = 0;
    core::internal_fault(203);
  }
  w.hwnd = h;
  user::set_window_pos(h, 0, w.place_x, w.place_y, w.place_w, w.place_h, user::swp::NoZOrder);
  user::show_window(h, user::sw::ShowNormal);
  w.screen_dc = user::get_dc(h);
  gdi::set_stretch_blt_mode(w.screen_dc, gdi::kColorOnColor);
  w.image_dc = gdi::create_compatible_dc(w.screen_dc);
  gdi::set_stretch_blt_mode(w.image_dc, gdi::kColorOnColor);
  w.backing = gdi::create_compatible_bitmap(w.screen_dc, w.screen_width, w.screen_height);
  // The bitmap selected before is kept, because release_window_contexts must put it back before
  // the backing bitmap can be deleted.
  w.image_old_bitmap = gdi::select_object(w.image_dc, w.backing);
  // The whole backing image starts as the class background; the window's client area is
  // copied over it, so that it starts with what the window was erased with.
  if (Handle bg = user::resolve_background(user::class_background(h)); bg && gdi::get_stock_object(gdi::kNullBrush) != bg)
    gdi::fill_rect(w.image_dc, {0, 0, w.screen_width, w.screen_height}, bg);
  gdi::bit_blt(w.image_dc, 0, 0, w.screen_width, w.screen_height, w.screen_dc, 0, 0, gdi::kSrcCopy);
  // During a print job the targets stay on the printer; end_print_targets then picks up the
  // contexts made here.
  if (!w.printing) {
    w.target_screen = w.screen_dc;
    w.target_image = w.image_dc;
  }
  user::invalidate_rect(h, nullptr, true);
  user::update_window(h);
  w.creating = false;
  report_window_geometry();
}

bool window_exists() { return main_window_state().exists; }

bool require_window() {
  if (main_window_state().exists) return true;
  core::runtime_error(237);
  return false;
}

Handle main_window() {
  MainWindow& w = main_window_state();
  // The exists flag alone is not enough: the handle must still name a live window.
  // repaint_main_window and destroy_main_window rely on the 0 to do nothing.
  return w.exists && user::is_window(w.hwnd) ? w.hwnd : 0;
}

void repaint_main_window() {
  if (Handle h = main_window()) {
    user::invalidate_rect(h, nullptr, false);
    user::update_window(h);
  }
}

void destroy_main_window() {
  // The state is not reset here, since the window procedure does that when it handles Destroy.
  if (Handle h = main_window()) user::destroy_window(h);
}

// The order matters: the old bitmap goes back first, as GDI does not delete a bitmap that is still
// selected into a context. The handles are zeroed at the end, so a second call finds nothing to
// release.
void release_window_contexts() {
  MainWindow& w = main_window_state();
  if (w.image_dc) {
    gdi::select_object(w.image_dc, w.image_old_bitmap);
    gdi::delete_dc(w.image_dc);
  }
  if (w.backing) gdi::delete_object(w.backing);
  if (w.screen_dc) user::release_dc(w.hwnd, w.screen_dc);
  w.image_dc = w.backing = w.image_old_bitmap = w.screen_dc = 0;
  if (!w.printing) w.target_screen = w.target_image = 0;
}

Handle window_dc() { return main_window_state().screen_dc; }
Handle backing_dc() { return main_window_state().image_dc; }
int screen_width() { return main_window_state().screen_width; }
int screen_height() { return main_window_state().screen_height; }
bool window_has_focus() { return main_window_state().has_focus; }

uint32_t current_window_style() { return window_style_of(main_window_state().style_setting); }

void set_style_setting(uint16_t setting) {
  MainWindow& w = main_window_state();
  w.style_setting = setting;
  w.window_style = window_style_of(setting);
}

Handle screen_target() { return main_window_state().target_screen; }
Handle image_target() { return main_window_state().target_image; }
bool print_job_open() { return main_window_state().printing; }

void begin_print_targets(Handle printer_dc) {
  MainWindow& w = main_window_state();
  w.printing = true;
  // Only the targets change. The window's own contexts stay, so it can still repaint from its
  // backing image.
  w.target_screen = w.target_image = printer_dc;
}

void end_print_targets() {
  MainWindow& w = main_window_state();
  w.printing = false;
  // The window may have been closed during the job, in which case both targets become 0.
  w.target_screen = w.exists ? w.screen_dc : 0;
  w.target_image = w.exists ? w.image_dc : 0;
}

int16_t copy_width() { return main_window_state().copy_w; }
int16_t copy_height() { return main_window_state().copy_h; }

void standard_beep() {
  platform::display::display().beep();
  auto& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("beep"));
}

}  // namespace zintar::ui::window
