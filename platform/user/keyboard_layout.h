// The keyboard layout behind translation: which character a virtual key gives with Shift,
// Ctrl and Caps Lock, and which key types a character. The layout is the United States one;
// characters it cannot type arrive as characters without a key.
#pragma once

#include <cstdint>

namespace zintar::platform::user {

// The character a key gives, or -1 when it gives none.
int key_char(uint8_t vk, bool shift, bool ctrl, bool caps);

// The key and Shift state that type a character; false when no key types it.
bool char_key(uint8_t ch, uint8_t& vk, bool& shift);

}  // namespace zintar::platform::user
