// Load library and module usage. Windows modules cannot be loaded on this host: a library
// that exists is not a loadable module (11), one that does not is file not found (2). The
// library slot keeps the answer as the loader's rules want (a handle of 32 or more would be
// released by the next call and at the end of the run).
#include "core/api.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"
#include "platform/process/start.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kNotAModule = 11;
int g_library_slot = 0;

bool exists(const std::string& name) {
  platform::dos::Resolved r = platform::dos::resolve(name);
  return r.error == platform::dos::kOk && r.exists && !r.is_directory();
}

int load_library(const std::string& name) {
  size_t sep = name.find_last_of("\\/:");
  bool has_dir = sep != std::string::npos;
  std::string base = has_dir ? name.substr(sep + 1) : name;
  std::vector<std::string> names = {name};
  if (base.find('.') == std::string::npos) names.push_back(name + ".DLL");
  std::vector<std::string> all = names;
  if (!has_dir)
    for (const std::string& dir : {platform::dos::windows_directory(), platform::dos::system_directory()})
      for (const std::string& n : names) all.push_back(dir + "\\" + n);
  for (const std::string& n : all)
    if (exists(n)) return kNotAModule;
  return kFileNotFound;
}

void release_library() {
  // Nothing is ever loaded here; a slot of 32 or more would be freed at this point.
  g_library_slot = 0;
}

void fn_load_library() {
  Text name = core::read_string(')', core::kWantFileName);
  if (g_library_slot != 0) release_library();
  if (name.size() == 0) {
    core::set_long_result(0, core::kInt);
    return;
  }
  g_library_slot = load_library(name.str());
  core::set_long_result(g_library_slot, core::kInt);
}

void fn_module_usage() {
  int handle = static_cast<uint16_t>(core::read_int(')'));
  core::set_long_result(platform::process::instance_usage(handle), core::kInt);
}

}  // namespace

void register_libraries() {
  functions::register_function(fn::LOADLIB, fn_load_library);
  functions::register_function(fn::MODUSAGE, fn_module_usage);
}

void reset_libraries() { release_library(); }

}  // namespace zintar::system
