// The environment a runtime started by a test or a fuzz target runs in: this process's own
// without a display (every run is headless), with the runtime's per-user folders (its C:
// drive, its configuration) inside the run's directory, so that no run reads or changes the
// real ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>  // environ

namespace zintar::test {

inline std::vector<std::string> headless_environment(const std::string& dir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    bool dropped = false;
    for (std::string_view name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME="})
      dropped = dropped || v.substr(0, name.size()) == name;
    if (!dropped) env.emplace_back(v);
  }
  env.push_back("XDG_DATA_HOME=" + dir + "/.home/data");
  env.push_back("XDG_CONFIG_HOME=" + dir + "/.home/config");
  return env;
}

}  // namespace zintar::test
