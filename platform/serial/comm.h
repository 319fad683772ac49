// Serial lines: COM1 to COM4 on host terminal devices through termios (the device paths
// come from the configuration file, host_settings.h). The answers are those of the Windows
// communications driver: port ids 0..3 for COM1..COM4, negative error values, error flags.
//
// Each open port has an input queue of the size the program asked for: bytes that arrive
// while it is full are lost and set the overrun flag. Writes go to the device at once; when
// the device takes no more, a write waits up to the clear-to-send timeout (milliseconds;
// 0 does not wait) and then returns the negated count it wrote, with the output-full flag.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zintar::platform::serial {

// Error values.
constexpr int kBadId = -1;      // no such port, or a port id that is not open
constexpr int kAlreadyOpen = -2;
constexpr int kMemory = -4;     // queue sizes the driver cannot have
constexpr int kHardware = -10;  // the host device cannot be opened or set
constexpr int kByteSize = -11;
constexpr int kBaudRate = -12;

// Error flags (read and cleared by comm_error).
constexpr int kRxOver = 0x0001;   // input queue overflow
constexpr int kTxFull = 0x0100;   // the device took not all of a write
constexpr int kIoError = 0x0400;  // the host device failed (hung up)
constexpr int kMode = 0x8000;     // the id is not an open port

// Device settings: what the Windows device control block holds that a program sets.
struct Settings {
  int id = 0;
  uint32_t baud = 9600;
  int byte_size = 8;
  int parity = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stop_bits = 0;  // 0 one, 1 one and a half, 2 two
  int rls_timeout = 0, cts_timeout = 0, dsr_timeout = 0;  // milliseconds
  uint16_t flags = 1;  // bit 0 binary, 3 CTS output flow, 8 XON/XOFF output, 9 input, 14 RTS flow
  int xon_lim = 0, xoff_lim = 0;
};

void set_device_paths(const std::array<std::string, 4>& paths);

int open_comm(std::string_view name, int in_queue, int out_queue);  // id, or an error value
int close_comm(int id);                                             // 0 or kBadId
int write_comm(int id, std::string_view bytes);
// Up to `count` received bytes; the text ends at a byte of code 0, which is taken from the
// queue, and the bytes after it stay there for the next read.
int read_comm(int id, int count, std::string* out);
int comm_error(int id);
// Settings from a text such as "COM1:9600,n,8,1" (parity, data bits and stop bits may be
// left out: e, 7 and 1). 0, or kBadId for a text that does not parse.
int build_settings(std::string_view text, Settings* out);
int get_settings(int id, Settings* out);
int set_settings(const Settings& s);
void close_all_comm();

}  // namespace zintar::platform::serial
