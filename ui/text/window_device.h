// The text device over the window system: grid cells drawn with the stock fixed fonts on the
// main window's own context and on its backing image, scrolling both with block transfers,
// the caret through the window system's caret service, and the program's user font and text colours on the
// drawing targets. What it needs of the main-window unit, which owns the window, its
// contexts, the key queue and the fill brush, comes through a table of calls.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/handles.h"
#include "ui/text/text_device.h"

namespace zintar::ui::text {

struct MainWindowLink {
  void (*ensure_window)() = nullptr;     // EnsureWindow
  bool (*window_exists)() = nullptr;
  platform::Handle (*window)() = nullptr;     // the main window, 0 when there is none
  platform::Handle (*screen_dc)() = nullptr;  // the window's own context
  platform::Handle (*image_dc)() = nullptr;   // the context of the backing image
  int (*screen_width)() = nullptr;            // the backing image's size
  int (*screen_height)() = nullptr;
  // The drawing targets: the two contexts, or the printer's context twice in a print job.
  platform::Handle (*screen_target)() = nullptr;
  platform::Handle (*image_target)() = nullptr;
  bool (*has_focus)() = nullptr;
  int (*keys_queued)() = nullptr;             // characters in the key queue
  void (*wait_for_key)() = nullptr;           // waits until the key queue is not empty
  bool (*take_key)(uint8_t& ch) = nullptr;
  void (*beep)() = nullptr;
  // Makes a brush the fill brush of both targets, releasing the one the program made before.
  void (*replace_fill_brush)(platform::Handle brush) = nullptr;
};

std::unique_ptr<TextDevice> make_window_device(const MainWindowLink& link);

// Whether scrolls of the grid are played in batches (on by default); off, every scroll and
// run is drawn on the window and the backing image at once. Turning it off brings a batch
// in progress up to date first.
void set_scroll_batching(bool on);

// The calls of the main-window unit (ui/window).
MainWindowLink main_window_link();

// The font the last font-creation command made, 0 before the first (the controls that
// programs create are given it).
platform::Handle user_font_handle();

}  // namespace zintar::ui::text
