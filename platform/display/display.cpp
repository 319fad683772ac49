/*
 * Holds the display in force and the close handler, and writes screenshots. The display is created
 * on first use, so installing null makes the next display() call build a new headless one.
 */
#include "platform/display/display.h"

#include "platform/gdi/png_io.h"
#include "platform/user/user.h"

namespace zintar::platform::display {
namespace {

std::unique_ptr<Display>& current() {
  static std::unique_ptr<Display> d;
  return d;
}

CloseRequest g_close = nullptr;

}  // namespace

Display& display() {
  auto& d = current();
  if (!d) d = make_headless_display({1024, 768});
  return *d;
}

// Destroys the previous display, so references obtained from display() earlier must not be used
// afterwards.
void set_display(std::unique_ptr<Display> d) { current() = std::move(d); }

void set_close_request(CloseRequest r) { g_close = r; }
void request_close() {
  if (g_close) g_close();
}

bool write_screenshot(const std::string& path, std::string* error) {
  if (!user::initialized()) {
    if (error) *error = "no screen";
    return false;
  }
  return gdi::write_png(path, user::compose_screen(), error);
}

}  // namespace zintar::platform::display
