// What the files of the window unit share.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/events.h"
#include "platform/base/handles.h"

namespace zintar::ui::window {

constexpr char kMainClass[] = "FENSTER";
constexpr char kDialogWindowClass[] = "DIALOG";
// The command identifier of the "©" item of the built-in menu bar, and the code it becomes.
constexpr uint16_t kLeerItem = 32767;
constexpr int16_t kLeerCode = 255;

void register_main_class(bool null_background);
void register_dialog_window_class();
void report_window_geometry();
void release_window_contexts();

// Scripted input (the --events file): delivers one event into the window manager.
void deliver_script_event(const platform::ScriptEvent& e);
// The idle source of the window manager: the next scripted event while the program blocks.
bool deliver_next_script_event();

// Ends of a run the script or the clock makes: the timeout (exit code 124, a `timeout`
// record), and a fault of the events file found while it is acted on (exit code 64, the
// message on standard error with the events line). Neither leaves the window open.
[[noreturn]] void end_by_timeout();
[[noreturn]] void end_by_script_error(const platform::ScriptEvent& e, std::string_view what);
// True once the run was ended by one of them.
bool run_cut_short();

// The halt handler and the screenshot taken at the end.
void install_inactive_state();
void take_exit_screenshot();
// True while a window still open after the program ended waits for the user to close it.
bool in_inactive_state();

// The 3-D switch from the value of the environment variable ZIN3D.
bool three_d_from(std::string_view value);

void register_window_commands();
void register_wait_commands();
void register_menu_commands();
void register_event_functions();
void register_window_sysvars();

}  // namespace zintar::ui::window
