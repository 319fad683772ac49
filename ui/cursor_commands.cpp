// The mouse cursor: its shape (one of the eleven predefined cursors or the module's printer
// cursor "DRUCKER", all drawn in resources/cursors.res), which becomes the main window's
// class cursor, and its visibility through the display counter. Every change is a transcript
// record and goes to the display, which shows the cursor's picture in a real window.
#include <cstdint>
#include <string>

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/services.h"
#include "core/tokens.h"
#include "resources/module_resources.h"
#include "platform/display/display.h"
#include "platform/user/resource_templates.h"
#include "platform/host/session.h"
#include "platform/user/user.h"
#include "ui/print/print_cursor.h"
#include "ui/units.h"
#include "ui/window/main_window.h"

namespace zintar::ui {
namespace {

constexpr int kCursorMissing = 230;
constexpr int kClassCursor = -12;
constexpr int kPrinterCursor = 11;
// The class word of a predefined cursor is its identifier; the printer cursor, the module's
// own, has the resource number 1.
constexpr int32_t kPrinterCursorWord = 1;

// The display counter: the cursor is visible while it is 0 or more.
int g_display_counter = 0;

void cmd_cursor_shape() {
  int16_t n = core::read_int(' ');
  int id = 0;
  if (n >= 0 && n <= 4) id = 32512 + n;
  else if (n >= 5 && n <= 10) id = 32635 + n;
  else if (n != kPrinterCursor) {
    core::runtime_error(kCursorMissing);
    return;
  }
  int32_t word = n == kPrinterCursor ? kPrinterCursorWord : id;
  // Every number 0 to 11 has its picture in the module (resources/cursors.res).
  const platform::user::CursorTemplate* cursor = resources::find_cursor(static_cast<uint16_t>(word));
  if (!cursor) {
    core::runtime_error(kCursorMissing);
    return;
  }
  print::show_named_cursor(cursor->name);
  if (window::window_exists()) platform::user::set_class_word(window::main_window(), kClassCursor, word);
}

// Shown: counted up step by step to 0 or more; hidden: down step by step below 0. One
// command always suffices, however often the cursor was hidden or shown before.
void cmd_cursor_visibility() {
  int16_t n = core::read_int(' ');
  bool show = n != 0;
  if (show) {
    while (g_display_counter < 0) ++g_display_counter;
  } else {
    while (g_display_counter >= 0) --g_display_counter;
  }
  platform::display::display().show_cursor(show);
  auto& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("cursor").boolean("visible", show).num("counter", g_display_counter));
}

void reset_for_run() { g_display_counter = 0; }

}  // namespace

void install_cursor_commands() {
  core::register_command(cmd::MOUSESHAPE, cmd_cursor_shape);
  core::register_command(cmd::SHOWMOUSE, cmd_cursor_visibility);
  core::add_run_start_hook(&reset_for_run);
}

}  // namespace zintar::ui
