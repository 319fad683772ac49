/*
 * Translates an SDL keycode into a one-byte virtual-key code. Letters, digits and function keys
 * form runs in both numberings, so they are converted by offset before the switch; the rest are
 * matched one by one. The function keeps no state, so its result depends only on its two
 * arguments.
 */
#include "platform/display/sdl_keys.h"

#include "platform/user/vk.h"

namespace zintar::platform::display {

namespace vk = user::vk;

uint8_t vk_of_sdl_key(SDL_Keycode k, bool ctrl) {
  // SDL numbers letter keys by their small letters, while the result uses the capitals: SDLK_c is
  // two past SDLK_a and gives 'C', with or without Shift.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint8_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint8_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint8_t>(vk::F1 + (k - SDLK_F1));
  // SDL does not number F13 right after F12, so the second dozen needs its own range. F13 gives
  // vk::F1 + 12 and F24 gives vk::F1 + 23.
  if (k >= SDLK_F13 && k <= SDLK_F24) return static_cast<uint8_t>(vk::F1 + 12 + (k - SDLK_F13));
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_SPACE: return vk::Space;
    case SDLK_LEFT: return vk::Left;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_UP: return vk::Up;
    case SDLK_DOWN: return vk::Down;
    case SDLK_HOME: return vk::Home;
    case SDLK_END: return vk::End;
    case SDLK_PAGEUP: return vk::Prior;
    case SDLK_PAGEDOWN: return vk::Next;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT: return vk::Menu;
    case SDLK_CAPSLOCK: return vk::Capital;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_SCROLLLOCK: return vk::Scroll;
    case SDLK_PAUSE: return ctrl ? vk::Cancel : vk::Pause;
    case SDLK_PRINTSCREEN: return vk::Snapshot;
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
      // SDL places keypad 0 after keypad 9, so the offset from SDLK_KP_1 would make it 10. It is
      // singled out as 0; keypad 7 gives 6 + 1 = 7.
      return static_cast<uint8_t>(vk::Numpad0 + (k == SDLK_KP_0 ? 0 : k - SDLK_KP_1 + 1));
    case SDLK_KP_MULTIPLY: return vk::Multiply;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_KP_PERIOD: return vk::Decimal;
    case SDLK_KP_DIVIDE: return vk::Divide;
    case SDLK_SEMICOLON: return vk::Oem1;
    case SDLK_EQUALS: return vk::OemPlus;
    case SDLK_COMMA: return vk::OemComma;
    case SDLK_MINUS: return vk::OemMinus;
    case SDLK_PERIOD: return vk::OemPeriod;
    case SDLK_SLASH: return vk::Oem2;
    case SDLK_BACKQUOTE: return vk::Oem3;
    case SDLK_LEFTBRACKET: return vk::Oem4;
    case SDLK_BACKSLASH: return vk::Oem5;
    case SDLK_RIGHTBRACKET: return vk::Oem6;
    case SDLK_QUOTE: return vk::Oem7;
    case SDLK_LESS: return vk::Oem102;
    default: return 0;
  }
}

}  // namespace zintar::platform::display
