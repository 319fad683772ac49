// The drawing state of the program: the pen and fill brush it made and the brush
// description the brush command builds on. Private to the graphics unit: other units use
// drawing_objects.h.
#pragma once

#include "platform/gdi/color.h"
#include "platform/base/handles.h"
#include "ui/graphics/drawing_objects.h"

namespace zintar::ui::graphics {

struct GraphicsState {
  platform::Handle pen = 0;    // the pen the last pen command made (0: the default pen)
  platform::Handle brush = 0;  // the fill brush the last brush or clear command made
  // The brush description: style as the window system numbers it (0 solid, 1 hollow,
  // 2 hatched), colour and hatch pattern.
  int brush_style = 0;
  platform::gdi::ColorRef brush_color = 0;
  int hatch = 0;
};

GraphicsState& graphics_state();


void register_graphics_commands();

}  // namespace zintar::ui::graphics
