// The state of its own that a window procedure keeps with its window (buttons, menus,
// dialogs): set with set_window_data, read back with window_data.
#pragma once

namespace zintar::platform::user {

struct WindowData {
  virtual ~WindowData() = default;
};

}  // namespace zintar::platform::user
