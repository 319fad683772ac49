// Text output bound to the main-window unit: the calls the window device makes, and the
// listener through which the main window tells the grid that it was created, measured,
// sized and destroyed.
#include "ui/graphics/drawing_objects.h"
#include "ui/text/text_device.h"
#include "ui/text/text_output.h"
#include "ui/text/window_device.h"
#include "ui/window/event_registers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_listener.h"

namespace zintar::ui::text {

MainWindowLink main_window_link() {
  MainWindowLink l;
  l.ensure_window = &window::ensure_window;
  l.window_exists = &window::window_exists;
  l.window = &window::main_window;
  l.screen_dc = &window::window_dc;
  l.image_dc = &window::backing_dc;
  l.screen_width = &window::screen_width;
  l.screen_height = &window::screen_height;
  l.screen_target = &window::screen_target;
  l.image_target = &window::image_target;
  l.has_focus = &window::window_has_focus;
  l.keys_queued = &window::keys_queued;
  l.wait_for_key = [] { window::wait_until(&window::key_queue_ready); };
  l.take_key = &window::take_key;
  l.beep = &window::standard_beep;
  l.replace_fill_brush = &graphics::replace_fill_brush;
  return l;
}

void bind_to_main_window() {
  window::WindowListener l;
  l.created = &window_created;
  l.measure = &measure_fonts;
  l.sized = &window_sized;
  l.destroyed = &window_destroyed;
  window::set_window_listener(l);
  set_device(nullptr);
}

}  // namespace zintar::ui::text
