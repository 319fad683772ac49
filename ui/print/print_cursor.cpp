/*
 * Keeps the name of the cursor in force and passes changes on to the display and the transcript.
 * The caller gets the replaced name back and can restore it later, as PrinterCursor does.
 */
#include "ui/print/print_cursor.h"

#include "platform/display/display.h"
#include "platform/host/session.h"
#include "platform/user/cursor_picture.h"
#include "resources/module_resources.h"

namespace zintar::ui::print {

namespace {
std::string& current() {
  static std::string name = "ARROW";
  return name;
}

// A real window shows the cursor's picture; a headless run only records its name.
void show_on_display(const std::string& name) {
  auto& d = platform::display::display();
  if (!d.interactive()) return;
  const platform::user::CursorTemplate* c = resources::find_cursor(name);
  if (!c) return;
  platform::display::CursorImage img;
  img.width = img.height = platform::user::kIconSize;
  img.hot_x = c->hot_x;
  img.hot_y = c->hot_y;
  img.rgba = platform::user::cursor_rgba(*c);
  d.set_cursor_image(img);
}
}  // namespace

void show_current_cursor() { show_on_display(current()); }

std::string show_named_cursor(const std::string& name) {
  // Copied before the assignment, which would otherwise overwrite the name to be returned.
  std::string previous = current();
  current() = name;
  // A name not found in the resources leaves the displayed picture as it was, yet still counts as
  // current and is recorded.
  show_on_display(name);
  auto& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("cursor").str("name", name));
  return previous;
}

}  // namespace zintar::ui::print
