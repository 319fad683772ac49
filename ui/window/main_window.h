// The main window's interface to the rest of the user interface: creating it on first
// need, requiring it, its drawing targets, the key queue, the waits and the beep.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "ui/window/event_registers.h"

namespace zintar::ui::window {

using platform::Handle;

// Creates the main window if it does not exist yet, at the placement in force.
void ensure_window();
// True when the window exists; otherwise raises RuntimeError 237 and returns false (when the
// error mode lets the program go on, the command must then do nothing).
bool require_window();
bool window_exists();
// The main window's handle while it exists, else 0.
Handle main_window();
// Invalidates the whole main window (without erasing) and updates it at once.
void repaint_main_window();
void destroy_main_window();

// The pair of contexts every drawing command paints (0 while there is no window).
Handle screen_target();
Handle image_target();
bool print_job_open();
// The print job replaces both targets by the printer's context and gives them back.
void begin_print_targets(Handle printer_dc);
void end_print_targets();
// The copy size of the hard copy: the last size given to the window-size command (640 x 480
// at the start of a run).
int16_t copy_width();
int16_t copy_height();

// The window's own context and the memory context of its backing image (0 while there is
// no window), and the size of the backing image: the screen's.
Handle window_dc();
Handle backing_dc();
int screen_width();
int screen_height();
// True while the main window has the input focus.
bool window_has_focus();

// The style setting (frame elements, menu bar, background, pop-up, system keys) the next
// window is made with.
void set_style_setting(uint16_t setting);
// The window style the style setting in force gives (the windows of the class "DIALOG" that
// programs make take it too).
uint32_t current_window_style();

// PumpMessages: handles every waiting message and returns; never blocks.
void pump_messages();
// Waits, pumping, until the predicate holds: the waiting commands and reading from the key
// queue. Between pumps the host and the scripted input are asked for input.
void wait_until(bool (*done)());
bool key_queue_ready();  // the key-queue predicate (pumps first)

void standard_beep();

}  // namespace zintar::ui::window
