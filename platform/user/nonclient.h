// The frame of a window: where the borders, the caption bar with its boxes and the menu bar
// lie, in window coordinates (0, 0 at the window's top left).
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/user/window.h"

namespace zintar::platform::user::detail {

struct FrameLayout {
  int frame = 0;  // width of the border on each side
  bool thick = false, dialog = false, border = false;
  bool sunken = false;  // a child's border in the 3-D look: two pixels, sunken
  bool caption = false;
  Rect bar;                  // caption bar (without the line below it)
  Rect sys_box, min_box, max_box;  // empty when absent
  Rect menu;                 // menu bar rows (without the line below)
  Rect vscroll, hscroll;  // the window's scroll bars (empty when absent)
  Rect size_box;          // the corner between both bars
  Rect client;
};

FrameLayout frame_layout(const Window& w);

// The 3-D look's sunken border of bordered child windows: its outer line, drawn on the
// parent around the child (draw_sunken_ring), and around every such child of a parent that
// has just painted, on the parent's paint context.
void draw_sunken_ring(Handle child);
void draw_child_rings(Handle parent, Handle dc);

// What a press on a scroll bar does, in window coordinates of the window's own bars;
// tracks the mouse until the button comes up.
void track_window_scroll_bar(Handle hwnd, int bar, Point screen);
void paint_window_scroll_bars(Handle hwnd, Handle window_dc, const FrameLayout& f);

}  // namespace zintar::platform::user::detail
