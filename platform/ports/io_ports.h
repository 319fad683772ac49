// Hardware I/O ports. Writing to real ports can damage hardware and needs privileges a
// desktop user does not have, so ports are off unless the configuration file names the
// ranges a program may use ([ioports], host_settings.h). A port outside those ranges, or
// one the host refuses (ioperm fails, or the machine has no port instructions), behaves as
// an empty bus: output does nothing, input reads all ones (0xFF, 0xFFFF).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zintar::platform::ports {

void set_allowed_ranges(std::vector<std::pair<uint32_t, uint32_t>> ranges);

void out_byte(uint16_t port, uint8_t value);
void out_word(uint16_t port, uint16_t value);
uint8_t in_byte(uint16_t port);
uint16_t in_word(uint16_t port);

}  // namespace zintar::platform::ports
