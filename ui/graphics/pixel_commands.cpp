// Pixels and flood fills: done on each drawing target by its own pixels, or once on the
// page during a print job.
#include "core/args.h"
#include "core/state.h"
#include "platform/gdi/gdi.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/graphics/packed_color.h"
#include "ui/window/main_window.h"

namespace zintar::ui::graphics {

namespace gdi = platform::gdi;

namespace {

template <typename Op>
void on_targets(Op op) {
  if (!window::require_window()) return;
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(',');
  gdi::ColorRef c = packed_color(core::read_int(' '));
  if (window::print_job_open()) {
    op(window::screen_target(), x * 10, y * 10, c);
    return;
  }
  op(window::screen_target(), x, y, c);
  op(window::image_target(), x, y, c);
}

}  // namespace

void cmd_pixel() {
  on_targets([](platform::Handle dc, int x, int y, gdi::ColorRef c) { gdi::set_pixel(dc, x, y, c); });
}

void cmd_flood_fill() {
  on_targets([](platform::Handle dc, int x, int y, gdi::ColorRef c) { gdi::flood_fill(dc, x, y, c); });
}

}  // namespace zintar::ui::graphics
