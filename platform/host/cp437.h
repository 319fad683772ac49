// Conversion between the Windows (ANSI) character set and the OEM set, code page 437, as
// the keyboard service offers it. The OEM grid font shows the same set
// (platform/font/codepage.h).
#pragma once

#include <cstdint>

namespace zintar::platform {

// One character from the Windows set to the OEM set and back. Codes below 0x80 are the same
// in both; a character the other set lacks becomes its nearest look-alike.
uint8_t ansi_to_oem(uint8_t b);
uint8_t oem_to_ansi(uint8_t b);

}  // namespace zintar::platform
