/*
 * Answers as a loadable library without any file behind it: a caller loads it by name, asks for
 * entry points by name and calls them through one function type. The load count, the registered
 * task, the subclassing flag and the reported model live in the shared user state. A task has to
 * register before it can switch on subclassing, and the changes that can turn the look on or off
 * end in apply_look, which passes the result to the style painter.
 */
#include "platform/user/three_d_library.h"

#include <string>

#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user::three_d {
namespace {

// Each load returns this same handle; only the count tells loads apart.
constexpr uint16_t kModule = 0x3D01;

detail::UserState& S() { return detail::state(); }

std::string upper(std::string_view t) {
  std::string u(t);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

// The count is checked as well as the number, so a handle kept after the last release is refused.
bool loaded(uint16_t module) { return module == kModule && S().three_d_loads > 0; }

// Dialogs and controls get the 3-D look while a task is registered with automatic
// subclassing and the library is enabled.
void apply_look() { style::set_three_d(S().three_d_task != 0 && S().three_d_subclassing && S().three_d_model.enabled); }

// One task is remembered, and a later registration replaces it. The look is not touched here,
// since it also needs subclassing.
uint16_t ep_register(uint16_t task) {
  if (task == 0) return 0;
  S().three_d_task = task;
  return 1;
}
uint16_t ep_version(uint16_t) { return S().three_d_model.version; }
uint16_t ep_enabled(uint16_t) { return S().three_d_model.enabled ? 1 : 0; }
// The instance is only tested for zero. The answer is 1 even when the model is disabled, but
// apply_look then keeps the plain look.
uint16_t ep_auto_subclass(uint16_t instance) {
  if (S().three_d_task == 0 || instance == 0) return 0;
  S().three_d_subclassing = true;
  apply_look();
  return 1;
}
uint16_t ep_unregister(uint16_t task) {
  if (task == 0 || task != S().three_d_task) return 0;
  S().three_d_task = 0;
  S().three_d_subclassing = false;
  apply_look();
  return 1;
}

struct Entry {
  const char* name;
  EntryPoint fn;
};
// Names must be in capitals here, because entry_point raises the requested name before comparing.
constexpr Entry kEntries[] = {
    {"CTL3DREGISTER", &ep_register},         {"CTL3DGETVER", &ep_version},
    {"CTL3DENABLED", &ep_enabled},           {"CTL3DAUTOSUBCLASS", &ep_auto_subclass},
    {"CTL3DUNREGISTER", &ep_unregister},
};

}  // namespace

void set_library_model(const LibraryModel& model) {
  // Loads and registration stay as they are, so a change of the enabled flag shows at once for a
  // task already subclassed.
  S().three_d_model = model;
  apply_look();
}
const LibraryModel& library_model() { return S().three_d_model; }

bool library_file(std::string_view name) {
  if (!S().three_d_model.present) return false;
  // The last backslash, slash or colon ends the directory part, so "C:ctl3d.dll" is compared as
  // "CTL3D.DLL".
  size_t sep = name.find_last_of("\\/:");
  std::string base = upper(sep == std::string_view::npos ? name : name.substr(sep + 1));
  return base == "CTL3DV2.DLL" || base == "CTL3D.DLL";
}

uint16_t load_library(std::string_view name) {
  // A refused name adds no load, so there is nothing to release after this answer.
  if (!library_file(name)) return kFileNotFound;
  ++S().three_d_loads;
  return kModule;
}

void free_library(uint16_t module) {
  if (!loaded(module)) return;
  // The check above guarantees a count of at least one, so it cannot fall below zero. After two
  // loads the first release leaves the task registered and the second clears it.
  if (--S().three_d_loads == 0) {
    S().three_d_task = 0;
    S().three_d_subclassing = false;
    apply_look();
  }
}

EntryPoint entry_point(uint16_t module, std::string_view name) {
  if (!loaded(module)) return nullptr;
  std::string u = upper(name);
  for (const Entry& e : kEntries)
    if (u == e.name) return e.fn;
  return nullptr;
}

int load_count() { return S().three_d_loads; }
bool task_registered(uint16_t task) { return task != 0 && S().three_d_task == task; }

}  // namespace zintar::platform::user::three_d
