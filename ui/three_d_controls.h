// The 3-D controls: the runtime loads the platform's 3-D controls library at start-up when
// the 3-D switch is on, registers with it and asks it to give the program's dialogs and
// controls the 3-D look; at halt it unregisters and releases it. A missing, disabled or too
// old library (version below 9) leaves the plain look, and nothing is reported.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/user/three_d_library.h"

namespace zintar::ui {

struct ThreeDState {
  uint16_t library = 0;        // the loaded library; 32 or more counts as loaded
  bool registered = false;     // registered with the library, and the library is usable
  bool auto_subclassed = false;  // the library gives the program's dialogs the look itself
  bool old_platform = false;   // the platform reports version 3.0
  platform::user::three_d::EntryPoint register_task = nullptr, get_version = nullptr, enabled = nullptr,
                                      auto_subclass = nullptr, unregister_task = nullptr;
};

const ThreeDState& three_d_state();

// Records the platform's version (3.0 counts as the old platform) and clears the state.
void init_three_d_support(int windows_major, int windows_minor);

// Whether a file of that name is in the current directory, the Windows directory, the
// system directory (where the platform's own libraries lie), the folder of the runtime
// (the module `module`) or a folder of PATH, in this order.
bool find_file(std::string_view name, std::string_view module);

// Loads, registers and checks the library; true when it is usable.
bool load_3d(std::string_view module, bool autosubclass);
void unload_3d();
// At halt: unregisters when registered, then unloads.
void release_3d_at_halt();

}  // namespace zintar::ui
