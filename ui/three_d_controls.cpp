/*
 * Loads one of two 3-D controls libraries at run time and keeps its handle, its entry points and
 * the outcome in a single shared state. Initialisation comes first, because the platform version
 * it records decides how the load looks for the library. Loading then resolves the entry points,
 * registers, and checks that the library is enabled and recent enough. A failure at any step
 * returns the state to unloaded.
 */
#include "ui/three_d_controls.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"
#include "platform/host/cp1252.h"
#include "platform/host/session.h"

namespace zintar::ui {
namespace {

namespace lib = platform::user::three_d;

constexpr uint16_t kFirstModule = 32;
constexpr uint16_t kMinimumVersion = 9;

ThreeDState g_state;

bool dos_file(const std::string& name) {
  platform::dos::Resolved r = platform::dos::resolve(name);
  return r.error == platform::dos::kOk && r.exists && !r.is_directory() && !r.device;
}

bool host_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool loaded() { return g_state.library >= kFirstModule; }

}  // namespace

const ThreeDState& three_d_state() { return g_state; }

void init_three_d_support(int windows_major, int windows_minor) {
  // The handle must be freed before the reset below, which would lose it.
  if (loaded()) lib::free_library(g_state.library);
  g_state = ThreeDState{};
  // Version 3.0 gives true; 3.10 and 4.0 give false.
  g_state.old_platform = windows_major == 3 && windows_minor < 10;
}

bool find_file(std::string_view name, std::string_view module) {
  (void)module;  // the runtime is the only module of its name: its own folder is searched
  std::string n(name);
  // The platform's own libraries lie in its system directory.
  if (dos_file(".\\" + n) || dos_file(platform::dos::windows_directory() + "\\" + n) ||
      dos_file(platform::dos::system_directory() + "\\" + n) || lib::library_file(n))
    return true;
  // The DOS lookups above take the name's own bytes, while host paths need it in UTF-8.
  std::string utf8 = platform::cp1252_to_utf8(n);
  const std::string& self = platform::session().options.self_path;
  if (size_t slash = self.rfind('/'); slash != std::string::npos && host_file(self.substr(0, slash + 1) + utf8))
    return true;
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  // With "/a::/b" the passes start at 0, 3 and 4: "/a" is tried, the empty entry is skipped, "/b"
  // is tried, and i becomes 7, past the size of 6.
  for (size_t i = 0; i <= p.size();) {
    size_t j = p.find(':', i);
    if (j == std::string::npos) j = p.size();
    if (j > i && host_file(p.substr(i, j - i) + "/" + utf8)) return true;
    i = j + 1;
  }
  return false;
}

bool load_3d(std::string_view module, bool autosubclass) {
  // Once registered, a later call changes nothing, even with a different autosubclass.
  if (g_state.registered) return true;
  if (g_state.old_platform) {
    if (find_file("CTL3DV2.DLL", module)) g_state.library = lib::load_library("CTL3DV2.DLL");
    if (!loaded() && find_file("CTL3D.DLL", module)) g_state.library = lib::load_library("CTL3D.DLL");
  } else {
    // This platform shows no box for a library file that is missing, so there is no error
    // mode to set around the two attempts.
    g_state.library = lib::load_library("CTL3DV2.DLL");
    if (!loaded()) g_state.library = lib::load_library("CTL3D.DLL");
  }
  if (!loaded()) {
    // A result from 1 to 31 is not a handle, so it is not kept.
    g_state.library = 0;
    return false;
  }
  g_state.register_task = lib::entry_point(g_state.library, "CTL3DREGISTER");
  g_state.get_version = lib::entry_point(g_state.library, "CTL3DGETVER");
  g_state.enabled = lib::entry_point(g_state.library, "CTL3DENABLED");
  g_state.auto_subclass = lib::entry_point(g_state.library, "CTL3DAUTOSUBCLASS");
  g_state.unregister_task = lib::entry_point(g_state.library, "CTL3DUNREGISTER");
  g_state.registered = g_state.register_task && g_state.register_task(lib::kTask) != 0;
  if (g_state.registered) {
    // Without a version entry point the version counts as 0 and fails the minimum.
    uint16_t version = g_state.get_version ? g_state.get_version(0) : 0;
    bool enabled = g_state.enabled && g_state.enabled(0) != 0;
    g_state.registered = enabled && version >= kMinimumVersion;
  }
  if (g_state.registered && !g_state.old_platform && autosubclass && g_state.auto_subclass)
    g_state.auto_subclassed = g_state.auto_subclass(lib::kInstance) != 0;
  if (!g_state.registered) unload_3d();
  return g_state.registered;
}

void unload_3d() {
  if (loaded()) lib::free_library(g_state.library);
  // Kept across the reset, since a later load still chooses its path by it.
  bool old = g_state.old_platform;
  g_state = ThreeDState{};
  g_state.old_platform = old;
}

void release_3d_at_halt() {
  // Unregistering has to come first: unloading frees the library and clears this entry point.
  if (g_state.registered && g_state.unregister_task) g_state.unregister_task(lib::kTask);
  unload_3d();
}

}  // namespace zintar::ui
