// The 3-D controls library of this platform. The window system carries it built in: it
// answers to the file names CTL3DV2.DLL and CTL3D.DLL (any letter case, with or without a
// directory), loads as one module, and offers its entry points by name:
//
//   CTL3DREGISTER(task)        1: the task is registered (0 when the library is disabled)
//   CTL3DGETVER(0)             the library's version, major in the high byte
//   CTL3DENABLED(0)            1 when the library can draw the 3-D look on this display
//   CTL3DAUTOSUBCLASS(inst)    1: the dialogs and controls of registered tasks get the 3-D
//                              look of the style painter (0 for an unregistered task)
//   CTL3DUNREGISTER(task)      1: the task leaves; with the last one the plain look returns
//
// Every entry point takes one word and returns one, so a caller keeps them in one type.
// What the library reports can be changed for tests (an old version, disabled, absent).
#pragma once

#include <cstdint>
#include <string_view>

namespace zintar::platform::user::three_d {

using EntryPoint = uint16_t (*)(uint16_t);

// The runtime's task and module instance as this platform numbers them.
constexpr uint16_t kTask = 0x0047;
constexpr uint16_t kInstance = 0x0057;

// The answer for a library name that is not there: file not found.
constexpr uint16_t kFileNotFound = 2;

struct LibraryModel {
  bool present = true;       // the file names are found and load
  uint16_t version = 0x0200; // what CTL3DGETVER returns
  bool enabled = true;       // what CTL3DENABLED returns
};

// What the built-in library reports from now on (restored by user::init()).
void set_library_model(const LibraryModel& model);
const LibraryModel& library_model();

// Whether the name is one of the library's file names and the library is present.
bool library_file(std::string_view name);
// Loads the library: a module handle of 32 or more, or kFileNotFound.
uint16_t load_library(std::string_view name);
// Releases one load of the module; the last release unregisters every task.
void free_library(uint16_t module);
// An entry point of a loaded module by its name (letter case does not count); null when the
// module is not loaded or has no entry of that name.
EntryPoint entry_point(uint16_t module, std::string_view name);

// How often the module is loaded, and whether a task is registered (for tests and the
// unit's own checks).
int load_count();
bool task_registered(uint16_t task);

}  // namespace zintar::platform::user::three_d
