// The event registers as the rest of the user interface writes and reads them: the last
// command code, the mouse position and buttons, the clicks reported by child windows, the
// focus handle, the character and key registers with the key queue, and the input-seen
// flag. The window procedures, the waiting commands, the system variables and the coming
// controls, menus and dialogs all go through these calls; the window unit alone owns the
// registers behind them.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace zintar::ui::window {

enum class Button { Left, Right };

// ---- The last command code: a menu item's identifier or a control's negated identifier ----
void set_command_code(int16_t code);
int16_t command_code();

// ---- The mouse ----
void note_mouse(int x, int y);
int16_t mouse_x();
int16_t mouse_y();
// A button of the main window went down (the other one counts as up) or up.
void note_button_down(Button b);
void note_button_up(Button b);
void clear_buttons();
bool button_held(Button b);
// A button went down over a child window (the other child flag is cleared).
void note_child_click(Button b);
void clear_child_clicks();
bool child_clicked(Button b);

// ---- The focus register: the window that last took the focus, as the program sees it ----
void set_focus_register(platform::Handle h);
platform::Handle focus_register();

// ---- Characters and keys ----
// A character typed or stored by a window procedure: the break check, the character
// register (0 stored as 1) and the key queue (at most 64 entries).
void store_character(uint8_t ch);
void clear_character();
uint8_t character();
// Takes the first character of the key queue; false when it is empty.
bool take_key(uint8_t& ch);
int keys_queued();
// The virtual-key code of the last key pressed (the break check applies to code 3).
void note_key_down(uint8_t key);
void clear_key_down();
uint8_t key_down();
// The last-key register takes the character register's value (the waiting commands end so).
void latch_last_key();
uint8_t last_key();

// ---- Input seen: set by any key or mouse message the pump handles, cleared when read ----
void note_input();
bool take_input_seen();

// All registers and the key queue back to their start values (a run starts).
void reset_event_registers();

}  // namespace zintar::ui::window
