/*
 * Turns three sections of the configuration file into a HostSettings object. read_host_settings()
 * fills the object it is given and collects a message for each unusable key or port range,
 * carrying on with the rest. host_settings() hands out the one object shared by the process.
 */
#include "platform/dos/host_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos/drives.h"
#include "platform/dos/ini_text.h"
#include "platform/host/config_file.h"

namespace zintar::platform::dos {
namespace {

HostSettings g_settings;

// Accepts 0 to 0xFFFF with blanks around it; *v is left alone on failure. The base is chosen here,
// so a leading zero does not mean octal: "010" is 10 and "0x10" is 16. A bare "0x" fails, because
// base 10 stops at the x.
bool parse_port(std::string t, uint32_t* v) {
  size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
  if (a == std::string::npos) return false;
  t = t.substr(a, b - a + 1);
  char* end = nullptr;
  unsigned long n = std::strtoul(t.c_str(), &end, t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X') ? 16 : 10);
  if (end == t.c_str() || *end != '\0' || n > 0xFFFF) return false;
  *v = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

HostSettings& host_settings() { return g_settings; }

std::vector<std::string> read_host_settings(const std::string& config_file, HostSettings* out) {
  std::vector<std::string> problems;
  *out = HostSettings{};
  // The sections read here; their keys are checked below ([ports], [ioports]) or fixed.
  register_config_section("ports");
  register_config_section("ioports");
  register_config_section("exitwindows", {"shutdown", "restart"});
  std::string file = config_file.empty() ? default_config_file() : config_file;
  if (file.empty()) return problems;
  std::ifstream in(file, std::ios::binary);
  if (!in) return problems;  // drives.cpp already says when a named file cannot be read
  std::stringstream ss;
  ss << in.rdbuf();
  IniText ini(ss.str());
  for (const std::string& key : ini.keys("ports")) {
    int n = 0;
    if (key.size() == 4 && (key[0] == 'C' || key[0] == 'c') && (key[1] == 'O' || key[1] == 'o') &&
        (key[2] == 'M' || key[2] == 'm') && key[3] >= '1' && key[3] <= '4')
      n = key[3] - '0';
    if (n == 0) {
      problems.push_back(file + ": [ports] " + key + " is not COM1 to COM4");
      continue;
    }
    // COM1 goes to index 0. Ports the section does not name keep their default.
    out->com_ports[static_cast<size_t>(n - 1)] = ini.get("ports", key).value_or("");
  }
  for (const std::string& key : ini.keys("ioports")) {
    std::string value = ini.get("ioports", key).value_or("");
    std::stringstream list(value);
    std::string item;
    while (std::getline(list, item, ',')) {
      size_t dash = item.find('-');
      uint32_t first = 0, last = 0;
      // A single port becomes a range of one: "0x201" gives (0x201, 0x201), while "0x378-0x37A"
      // gives (0x378, 0x37A). The comma expression copies first into last and yields true.
      bool ok = dash == std::string::npos ? parse_port(item, &first) && (last = first, true)
                                          : parse_port(item.substr(0, dash), &first) && parse_port(item.substr(dash + 1), &last);
      if (!ok || last < first) {
        problems.push_back(file + ": [ioports] " + key + " = " + value + ": " + item + " is no port range");
        // Only this item is dropped; the other ranges of the same value still count.
        continue;
      }
      out->io_ranges.emplace_back(first, last);
    }
  }
  out->shutdown_command = ini.get("exitwindows", "shutdown").value_or("");
  out->restart_command = ini.get("exitwindows", "restart").value_or("");
  return problems;
}

}  // namespace zintar::platform::dos
