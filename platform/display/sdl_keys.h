// Host keys as virtual-key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace zintar::platform::display {

// The virtual-key code of a host key, 0 for keys the window system has no code for. Ctrl
// with the Pause key is Ctrl+Break.
uint8_t vk_of_sdl_key(SDL_Keycode key, bool ctrl);

}  // namespace zintar::platform::display
