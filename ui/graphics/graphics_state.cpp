/*
 * Holds the program's single drawing state and manages the lifetime of its pen and brush. Both are
 * shared by the two targets, so each must be deselected from both before it is deleted.
 */
#include "ui/graphics/graphics_state.h"

#include "platform/gdi/gdi.h"
#include "ui/window/main_window.h"

namespace zintar::ui::graphics {

namespace gdi = platform::gdi;

GraphicsState& graphics_state() {
  static GraphicsState g;
  return g;
}

// Takes over ownership of the brush, which must not be the current one, as that is deleted first.
void replace_fill_brush(platform::Handle brush) {
  GraphicsState& g = graphics_state();
  platform::Handle def = gdi::get_stock_object(gdi::kWhiteBrush);
  gdi::select_object(window::screen_target(), def);
  gdi::select_object(window::image_target(), def);
  if (g.brush) gdi::delete_object(g.brush);
  g.brush = brush;
  gdi::select_object(window::screen_target(), brush);
  gdi::select_object(window::image_target(), brush);
}

platform::Handle fill_brush() { return graphics_state().brush; }

void release_drawing_objects() {
  GraphicsState& g = graphics_state();
  for (platform::Handle dc : {window::screen_target(), window::image_target()}) {
    gdi::select_object(dc, gdi::get_stock_object(gdi::kBlackPen));
    gdi::select_object(dc, gdi::get_stock_object(gdi::kWhiteBrush));
  }
  if (g.pen) gdi::delete_object(g.pen);
  if (g.brush) gdi::delete_object(g.brush);
  // Zeroed handles make a repeated release harmless: it deletes nothing twice.
  g.pen = g.brush = 0;
}

}  // namespace zintar::ui::graphics
