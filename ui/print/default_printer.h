// The default printer: the "device" entry of WIN.INI's windows section, "name,driver,port".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"

namespace zintar::ui::print {

struct DeviceEntry {
  std::string device, driver, port;
};

// Splits an entry at its first two commas; false without them. At most 127 characters of
// the entry count, as the profile hands them over.
bool parse_device_entry(std::string_view entry, DeviceEntry& out);

// Opens the printer the entry names; nullptr when there is none or it cannot be opened.
std::unique_ptr<platform::printer::Printer> open_default_printer();

}  // namespace zintar::ui::print
