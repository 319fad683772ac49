// The hard copies: SCREENCOPY prints a rectangle of the main window as the screen shows
// it, WINCOPY a whole window with its frame. Each runs a one-page job of its own with the
// cursor "DRUCKER" shown meanwhile.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "ui/print/default_printer.h"
#include "ui/print/hard_copy.h"
#include "ui/print/print_cursor.h"
#include "ui/window/main_window.h"

namespace zintar::ui::print {

namespace gdi = platform::gdi;
namespace user = platform::user;
using platform::Handle;
using namespace ui::window;

namespace {

// While a print job is open, screen_target() is the page's context and no longer shows the window,
// so both hard copies stop with message 221 before they touch the cursor or a printer.
bool refused_while_printing(const char* name) {
  if (!print_job_open()) return false;
  core::runtime_error(221, Text(name));
  return true;
}

// Stretches ext_w x ext_h logical units over the whole page. The page is 2200 x 3300 pixels, so
// callers pass extents in the ratio 2 to 3 to keep the picture undistorted.
void map_page(Handle dc, int16_t ext_w, int16_t ext_h) {
  gdi::set_map_mode(dc, gdi::kMmAnisotropic);
  gdi::set_window_ext(dc, {ext_w, ext_h});
  gdi::set_viewport_ext(dc, {platform::printer::kPageWidth, platform::printer::kPageHeight});
}

// A memory context with a bitmap of its own, both freed with it.
struct Scratch {
  Handle dc = 0, bitmap = 0, old = 0;
  Scratch(Handle like, int w, int h) {
    dc = gdi::create_compatible_dc(like);
    bitmap = gdi::create_compatible_bitmap(like, w, h);
    old = gdi::select_object(dc, bitmap);
  }
  ~Scratch() {
    // The old bitmap goes back first because GDI does not delete a bitmap that is still selected
    // into a context.
    gdi::select_object(dc, old);
    gdi::delete_dc(dc);
    if (bitmap) gdi::delete_object(bitmap);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

// Called once the document has been started, even when a copy failed, so the job is closed in each
// case. A page that cannot be delivered is a warning, not a runtime error.
void finish(platform::printer::Printer& p) {
  if (!p.end_document()) core::warning(236);
}

void cmd_screen_copy() {
  if (refused_while_printing("SCREENCOPY")) return;
  PrinterCursor cursor;
  int16_t x = 0, y = 0, w = 0, h = 0;
  // The arguments are written x,y-w,h. Without them the client area is taken from 0,0; without a
  // main window as well, all four stay 0.
  if (!core::args_empty()) {
    x = core::read_int(',');
    y = core::read_int('-');
    w = core::read_int(',');
    h = core::read_int(' ');
  } else if (Handle hwnd = main_window()) {
    platform::Rect c = user::get_client_rect(hwnd);
    w = static_cast<int16_t>(c.width());
    h = static_cast<int16_t>(c.height());
  }
  const int16_t cw = copy_width(), ch = copy_height();
  // Page height in window units: a copy width of 640 gives 960, so one unit is 3.4375 pixels both
  // ways.
  const int16_t e = static_cast<int16_t>((cw * 3) / 2);
  auto printer = open_default_printer();
  if (!printer) {
    core::runtime_error(235);
    return;
  }
  if (w - x > cw - 1) w = static_cast<int16_t>(x + cw - 1);
  if (h - y > e - 1) h = static_cast<int16_t>(y + e - 1);
  map_page(printer->dc(), cw, e);
  printer->start_document("ScreenCopy");
  bool copied = false;
  if (screen_target() && cw > 0 && ch > 0) {
    // The scratch bitmap holds the whole drawing area, so x and y mean the same place in the
    // window, in the bitmap and on the page.
    Scratch shot(screen_target(), cw, ch);
    gdi::bit_blt(shot.dc, 0, 0, cw, ch, screen_target(), 0, 0, gdi::kSrcCopy);
    copied = gdi::bit_blt(printer->dc(), x, y, w, h, shot.dc, x, y, gdi::kSrcCopy);
  }
  if (!copied) core::warning(236);
  finish(*printer);
}

void cmd_window_copy() {
  if (refused_while_printing("WINCOPY")) return;
  PrinterCursor cursor;
  // Going through uint16_t turns a negative argument into the handle with the same 16 bits: -2
  // becomes 65534.
  Handle hwnd = static_cast<Handle>(static_cast<uint16_t>(core::read_int(' ')));
  Handle wdc = user::is_window(hwnd) ? user::get_window_dc(hwnd) : 0;
  if (!wdc) {
    core::runtime_error(242);
    return;
  }
  auto printer = open_default_printer();
  if (!printer) {
    // The window's context has no owning object, so each way out after this point has to release
    // it by hand.
    user::release_dc(hwnd, wdc);
    core::runtime_error(235);
    return;
  }
  platform::Rect r = user::get_window_rect(hwnd);
  int16_t w = static_cast<int16_t>(r.width()), h = static_cast<int16_t>(r.height());
  // The smallest 2 to 3 page that holds the window. 800 x 600 fits by width and gives 800 x 1200;
  // 300 x 600 would get a height of only 450, so the height decides and gives 400 x 600.
  int16_t ext_w = w, ext_h = static_cast<int16_t>((w * 3) / 2);
  if (ext_h < h) {
    ext_w = static_cast<int16_t>((h * 2) / 3);
    ext_h = h;
  }
  map_page(printer->dc(), ext_w, ext_h);
  printer->start_document("WindowCopy");
  {
    Scratch shot(0, w, h);
    // The two copies are checked separately: a failure of the first gives a warning but does not
    // stop the second.
    if (!gdi::bit_blt(shot.dc, 0, 0, w, h, wdc, 0, 0, gdi::kSrcCopy)) core::warning(236);
    if (!gdi::bit_blt(printer->dc(), 0, 0, w, h, shot.dc, 0, 0, gdi::kSrcCopy)) core::warning(236);
  }
  finish(*printer);
  user::release_dc(hwnd, wdc);
}

}  // namespace

void register_hard_copy_commands() {
  core::register_command(cmd::SCREENCOPY, cmd_screen_copy);
  core::register_command(cmd::WINCOPY, cmd_window_copy);
}

}  // namespace zintar::ui::print
