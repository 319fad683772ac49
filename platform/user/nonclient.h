// The frame of a window: where the borders, the caption bar with its boxes and the menu bar
// lie, in window coordinates (0, 0 at the window's top left).
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/user/window.h"

namespace zintar::platform::user::detail {

struct FrameLayout {
  int frame = 0;  // width of the border on each side
  bool thick = false, dialog = false, border = false;
  bool caption = false;
  Rect bar;                  // caption bar (without the line below it)
  Rect sys_box, min_box, max_box;  // empty when absent
  Rect menu;                 // menu bar rows (without the line below)
  Rect client;
};

FrameLayout frame_layout(const Window& w);

}  // namespace zintar::platform::user::detail
