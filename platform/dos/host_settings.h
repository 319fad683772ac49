// The host settings of the configuration file beside the drive table (drives.h): which
// host devices the serial ports are, which hardware I/O ports a program may use, and what
// to run when a program asks to leave Windows.
//
//   [ports]
//   COM1 = /dev/ttyUSB0      ; defaults /dev/ttyS0 .. /dev/ttyS3; an empty value: no device
//   [ioports]
//   printer = 0x378-0x37A    ; any key; a port or a range, decimal or 0x hexadecimal,
//   game = 0x201             ; several ranges separated by commas
//   [exitwindows]
//   shutdown = systemctl poweroff   ; a command line (split as DOS splits it, no shell)
//   restart = systemctl reboot
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zintar::platform::dos {

struct HostSettings {
  std::array<std::string, 4> com_ports = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
  std::vector<std::pair<uint32_t, uint32_t>> io_ranges;  // first and last port, inclusive
  std::string shutdown_command;
  std::string restart_command;
};

// Reads the settings from the configuration file (`config_file`, else the per-user one when
// it exists). Returns what the user should be told about lines that could not be used.
std::vector<std::string> read_host_settings(const std::string& config_file, HostSettings* out);

// The settings read at start-up (the defaults until then).
HostSettings& host_settings();

}  // namespace zintar::platform::dos
