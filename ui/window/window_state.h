// The window unit's private state: the main window, its drawing targets and placement, and
// the event registers. Only the unit's own files (and its tests) include this header; every
// other unit uses main_window.h and event_registers.h. The registers are written only
// through event_registers.h, whose file owns them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gdi/geometry.h"
#include "platform/base/handles.h"

namespace zintar::ui::window {

using platform::Handle;

struct MainWindow {
  Handle hwnd = 0;
  bool exists = false;
  bool creating = false;
  Handle screen_dc = 0;    // the window's own context
  Handle image_dc = 0;     // the memory context holding the backing image
  Handle backing = 0;      // the backing image, screen-sized
  Handle image_old_bitmap = 0;
  int16_t screen_width = 0, screen_height = 0;
  int16_t place_x = 0, place_y = 0, place_w = 640, place_h = 480;
  int16_t copy_w = 640, copy_h = 480;
  std::string caption;     // Windows-1252
  uint16_t style_setting = 15;
  uint32_t window_style = 0;
  Handle menu = 0;
  bool has_focus = false;
  bool break_check = true;
  Handle dialog = 0;       // the "DIALOG" window that last received a message
  bool three_d = true;
  bool fenster_registered = false;
  // The drawing targets: the screen and image contexts, or the printer's context twice
  // while a print job is open.
  Handle target_screen = 0, target_image = 0;
  bool printing = false;
  // The rectangles and the caption last written to the transcript.
  platform::Rect reported_rect, reported_client;
  std::string reported_caption;
  bool reported = false;
};

struct EventRegisters {
  int16_t mouse_x = 0, mouse_y = 0;
  bool left = false, right = false;
  bool child_left = false, child_right = false;
  uint16_t focus = 0;
  uint8_t character = 0;
  uint8_t key_down = 0;
  uint8_t last_key = 0;
  std::array<uint8_t, 64> key_queue{};
  int16_t key_count = 0;
  bool input_seen = false;
};

struct WindowListener;

MainWindow& main_window_state();
// The listener set_window_listener installed (all calls null before).
const WindowListener& window_listener();
// Defined by event_registers.cpp, the registers' owner.
EventRegisters& event_registers();

// The window style the style setting gives: its low four bits as the frame elements, bit 6
// as a pop-up window.
uint32_t window_style_of(uint16_t setting);

}  // namespace zintar::ui::window
