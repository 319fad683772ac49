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

// The halt handler and the screenshot taken at the end.
void install_inactive_state();
void take_exit_screenshot();

// The 3-D switch from the value of the environment variable ZIN3D.
bool three_d_from(std::string_view value);

void register_window_commands();
void register_wait_commands();
void register_window_sysvars();

}  // namespace zintar::ui::window
