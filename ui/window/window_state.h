// The state of the window unit: the main window, its drawing targets, the text grid that
// lives inside it, and the event registers that its window procedures write and the
// program reads. One instance each for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/user/handles.h"

namespace zintar::ui::window {

using platform::Handle;

// The text grid over the client area. The text unit gives it its behaviour; the window
// builds the buffer when it is created and frees it when it is destroyed.
struct TextGrid {
  int16_t columns = 80, rows = 32;
  int16_t capacity_columns = 0, capacity_rows = 0;  // set at window creation
  std::vector<uint8_t> buffer;                      // capacity_columns x capacity_rows cells
  int16_t first_row = 0;
  int16_t cursor_column = 0, cursor_row = 0;
  uint8_t attribute = 0xF0;
  uint8_t grid_font = 2;
  uint8_t tallest_font = 2;
  int16_t cell_width = 1, cell_height = 1, cell_ascent = 0;
};

// What the text unit hooks into the window's life.
struct GridHooks {
  void (*created)() = nullptr;        // after the buffer is built, on the creation message
  void (*destroyed)() = nullptr;      // before the buffer is freed
  void (*measure_fonts)() = nullptr;  // on creation and whenever the window asks for its size limits
};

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
  TextGrid grid;
  GridHooks grid_hooks;
  // The drawing targets: the screen and image contexts, or the printer's context twice
  // while a print job is open.
  Handle target_screen = 0, target_image = 0;
  bool printing = false;
  // The rectangles last written to the transcript.
  platform::Rect reported_rect, reported_client;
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

MainWindow& main_window_state();
EventRegisters& event_registers();

// The window style the style setting gives: its low four bits as the frame elements, bit 6
// as a pop-up window.
uint32_t window_style_of(uint16_t setting);

}  // namespace zintar::ui::window
