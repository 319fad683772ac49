// Text output bound to the main-window unit: the calls the window device makes, and the
// hooks the main window calls when it is created, destroyed and measured.
#include "ui/graphics/graphics_state.h"
#include "ui/text/text_device.h"
#include "ui/text/text_output.h"
#include "ui/text/window_device.h"
#include "ui/window/main_window.h"

namespace zintar::ui::text {

MainWindowLink main_window_link() {
  MainWindowLink l;
  l.ensure_window = &window::ensure_window;
  l.window_exists = &window::window_exists;
  l.window = &window::main_window;
  l.screen_dc = [] { return window::main_window_state().screen_dc; };
  l.image_dc = [] { return window::main_window_state().image_dc; };
  l.screen_width = [] { return static_cast<int>(window::main_window_state().screen_width); };
  l.screen_height = [] { return static_cast<int>(window::main_window_state().screen_height); };
  l.screen_target = &window::screen_target;
  l.image_target = &window::image_target;
  l.has_focus = [] { return window::main_window_state().has_focus; };
  l.keys_queued = [] { return static_cast<int>(window::event_registers().key_count); };
  l.wait_for_key = [] { window::wait_until(&window::key_queue_ready); };
  l.take_key = &window::take_key;
  l.beep = &window::standard_beep;
  l.replace_fill_brush = &graphics::replace_fill_brush;
  return l;
}

void bind_to_main_window() {
  window::GridHooks& h = window::main_window_state().grid_hooks;
  h.created = &window_created;
  h.destroyed = &window_destroyed;
  h.measure_fonts = &measure_fonts;
  set_device(nullptr);
}

}  // namespace zintar::ui::text
