// What another unit is told of the main window's life. The text unit keeps its grid by it:
// the window never touches the grid, it only says that it was created, measured, sized or
// destroyed.
#pragma once

namespace zintar::ui::window {

struct WindowListener {
  // On the creation message, with the size of the screen the backing image covers.
  void (*created)(int screen_width, int screen_height) = nullptr;
  // Right after `created`, and whenever the window asks for its size limits.
  void (*measure)() = nullptr;
  // The program gave the window a size in pixels (the window-size command), before the
  // window is created or moved to it.
  void (*sized)(int width, int height) = nullptr;
  // On the destruction message, after the window's contexts are released.
  void (*destroyed)() = nullptr;
};

// One listener: a later call replaces the earlier one.
void set_window_listener(const WindowListener& listener);

}  // namespace zintar::ui::window
