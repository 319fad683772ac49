/*
 * Passes byte and word accesses to the hardware once usable() agrees. It first tests the
 * configured ranges, then asks the host for access and remembers the answer, refusals included, so
 * repeated accesses cost no further system call.
 */
#include "platform/ports/io_ports.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define ZINTAR_HAVE_PORT_IO 1
#endif

#include <map>

namespace zintar::platform::ports {
namespace {

std::vector<std::pair<uint32_t, uint32_t>> g_ranges;
std::map<uint32_t, bool> g_granted;  // port -> the host gave access

// All bytes of the access must lie in one range: a word at 0x37F fails when the range ends at
// 0x37F.
bool usable(uint32_t port, uint32_t width) {
  bool inside = false;
  for (const auto& [first, last] : g_ranges)
    if (port >= first && port + width - 1 <= last) inside = true;
  if (!inside) return false;
#ifdef ZINTAR_HAVE_PORT_IO
  // The key joins port and width, since a byte and a word at one port are granted separately: port
  // 0x378 gives 3553 for width 1 and 3554 for width 2.
  auto it = g_granted.find(port * 4 + width);
  if (it != g_granted.end()) return it->second;
  bool ok = ::ioperm(port, width, 1) == 0;
  g_granted[port * 4 + width] = ok;
  return ok;
#else
  return false;
#endif
}

}  // namespace

void set_allowed_ranges(std::vector<std::pair<uint32_t, uint32_t>> ranges) {
  g_ranges = std::move(ranges);
  g_granted.clear();
}

void out_byte(uint16_t port, uint8_t value) {
  if (!usable(port, 1)) return;
#ifdef ZINTAR_HAVE_PORT_IO
  outb(value, port);
#else
  (void)value;
#endif
}

void out_word(uint16_t port, uint16_t value) {
  if (!usable(port, 2)) return;
#ifdef ZINTAR_HAVE_PORT_IO
  outw(value, port);
#else
  (void)value;
#endif
}

uint8_t in_byte(uint16_t port) {
  if (!usable(port, 1)) return 0xFF;
#ifdef ZINTAR_HAVE_PORT_IO
  return inb(port);
#else
  return 0xFF;
#endif
}

uint16_t in_word(uint16_t port) {
  if (!usable(port, 2)) return 0xFFFF;
#ifdef ZINTAR_HAVE_PORT_IO
  return inw(port);
#else
  return 0xFFFF;
#endif
}

}  // namespace zintar::platform::ports
