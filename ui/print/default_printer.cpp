/*
 * Finds the default printer through its profile entry, which is cut to length, split at two commas
 * and trimmed of blanks before its parts are used to open the device.
 */
#include "ui/print/default_printer.h"

#include "platform/dos/profile.h"

namespace zintar::ui::print {

namespace {

constexpr size_t kMaxEntry = 127;

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

bool parse_device_entry(std::string_view entry, DeviceEntry& out) {
  // The cut comes before the search, so an entry whose second comma lies beyond character 127 is
  // refused, with out left untouched.
  if (entry.size() > kMaxEntry) entry = entry.substr(0, kMaxEntry);
  size_t first = entry.find(',');
  if (first == std::string_view::npos) return false;
  size_t second = entry.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  out.device = trimmed(entry.substr(0, first));
  out.driver = trimmed(entry.substr(first + 1, second - first - 1));
  // Further commas stay in the port.
  out.port = trimmed(entry.substr(second + 1));
  return true;
}

std::unique_ptr<platform::printer::Printer> open_default_printer() {
  DeviceEntry e;
  if (!parse_device_entry(platform::dos::read_win_ini("windows", "device", ""), e)) return nullptr;
  // The driver goes first here, although the entry begins with the device.
  return platform::printer::open_printer(e.driver, e.device, e.port);
}

}  // namespace zintar::ui::print
