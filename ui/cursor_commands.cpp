// The mouse cursor: its shape (one of the eleven predefined cursors or the module's printer
// cursor "DRUCKER"), which becomes the main window's class cursor, and its visibility through
// the display counter. Every change is a transcript record and goes to the display.
#include <cstdint>
#include <string>

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/services.h"
#include "core/tokens.h"
#include "platform/display/display.h"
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
// The host has no printer cursor; its busy cursor stands in for it on a display.
constexpr int kHostBusyCursor = 32514;

// The names of the predefined cursors, 32512 to 32516 and 32640 to 32645.
const char* predefined_name(int id) {
  switch (id) {
    case 32512: return "ARROW";
    case 32513: return "IBEAM";
    case 32514: return "WAIT";
    case 32515: return "CROSS";
    case 32516: return "UPARROW";
    case 32640: return "SIZE";
    case 32641: return "ICON";
    case 32642: return "SIZENWSE";
    case 32643: return "SIZENESW";
    case 32644: return "SIZEWE";
    case 32645: return "SIZENS";
    default: return nullptr;
  }
}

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
  std::string name = n == kPrinterCursor ? std::string("DRUCKER") : std::string(predefined_name(id));
  print::show_named_cursor(name);
  platform::display::display().set_cursor_shape(n == kPrinterCursor ? kHostBusyCursor : id);
  if (window::window_exists())
    platform::user::set_class_word(window::main_window(), kClassCursor, n == kPrinterCursor ? kPrinterCursorWord : id);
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
