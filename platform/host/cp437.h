// The OEM character set, code page 437: what its codes look like, and the conversion
// between it and the Windows (ANSI) set that the keyboard service offers. The OEM grid font
// shows the same set.
#pragma once

#include <cstdint>

namespace zintar::platform {

// The Unicode character a code of the OEM set shows (control codes as their symbols).
char32_t cp437_glyph(uint8_t b);

// One character from the Windows set to the OEM set and back. Codes below 0x80 are the same
// in both; a character the other set lacks becomes its nearest look-alike.
uint8_t ansi_to_oem(uint8_t b);
uint8_t oem_to_ansi(uint8_t b);

}  // namespace zintar::platform
