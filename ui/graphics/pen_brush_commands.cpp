// The brush and pen commands: a new fill brush or pen, made from the arguments and selected
// into both drawing targets.
#include "core/args.h"
#include "core/state.h"
#include "platform/gdi/gdi.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/graphics/graphics_state.h"
#include "ui/graphics/packed_color.h"
#include "ui/window/main_window.h"

namespace zintar::ui::graphics {

namespace gdi = platform::gdi;

void cmd_brush() {
  if (!window::require_window()) return;
  GraphicsState& g = graphics_state();
  int16_t style = core::read_int(',');
  // 0 hollow, 1 solid, 2..7 hatched with pattern style - 2; negative keeps style and hatch.
  if (style == 0) g.brush_style = gdi::kBsNull;
  else if (style == 1) g.brush_style = gdi::kBsSolid;
  else if (style > 1) {
    g.brush_style = gdi::kBsHatched;
    g.hatch = style - 2;
  }
  g.brush_color = packed_color(core::read_int(' '));
  replace_fill_brush(gdi::create_brush_indirect(g.brush_style, g.brush_color, g.hatch));
}

void cmd_pen() {
  if (!window::require_window()) return;
  int16_t style = core::read_int(',');
  int16_t width = core::read_int(',');
  gdi::ColorRef color = packed_color(core::read_int(' '));
  // On the page a solid or wide pen grows with the coordinates; a thin dashed or dotted
  // one keeps its width.
  if (window::print_job_open() && (width > 1 || style == 0)) width = static_cast<int16_t>(width * 10);
  GraphicsState& g = graphics_state();
  platform::Handle def = gdi::get_stock_object(gdi::kBlackPen);
  gdi::select_object(window::screen_target(), def);
  gdi::select_object(window::image_target(), def);
  if (g.pen) gdi::delete_object(g.pen);
  g.pen = gdi::create_pen(style, width, color);
  gdi::select_object(window::screen_target(), g.pen);
  gdi::select_object(window::image_target(), g.pen);
}

}  // namespace zintar::ui::graphics
