/*
 * Answers in both directions: key_char goes from a key and its modifiers to a character, and
 * char_key from a character to a key and Shift. Letters and digits are computed from their codes,
 * while kShiftedDigits and kOem serve both functions, so a change to either table alters both
 * directions at once.
 */
#include "platform/user/keyboard_layout.h"

#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace {

struct OemKey {
  uint8_t vk;
  char plain, shifted;
  int ctrl;  // the control character Ctrl gives, or -1
};

constexpr OemKey kOem[] = {
    {vk::Oem1, ';', ':', -1},      {vk::OemPlus, '=', '+', -1}, {vk::OemComma, ',', '<', -1},
    {vk::OemMinus, '-', '_', 31},  {vk::OemPeriod, '.', '>', -1}, {vk::Oem2, '/', '?', -1},
    {vk::Oem3, '`', '~', -1},      {vk::Oem4, '[', '{', 27},    {vk::Oem5, '\\', '|', 28},
    {vk::Oem6, ']', '}', 29},      {vk::Oem7, '\'', '"', -1},
};

// Indexed by the digit, starting at 0: entry 2 is '@', which Shift+2 types.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

int key_char(uint8_t k, bool shift, bool ctrl, bool caps) {
  if (k >= 'A' && k <= 'Z') {
    // Ctrl+C gives 67 - 65 + 1 = 3.
    if (ctrl) return k - 'A' + 1;
    // Shift and Caps Lock cancel each other: one alone gives the capital, both or neither give k +
    // 32, so 65 becomes 97.
    return (shift != caps) ? k : k + 32;
  }
  if (k >= '0' && k <= '9') {
    if (ctrl) return -1;
    return shift ? kShiftedDigits[k - '0'] : k;
  }
  if (k >= vk::Numpad0 && k <= vk::Numpad0 + 9) return ctrl ? -1 : '0' + (k - vk::Numpad0);
  switch (k) {
    case vk::Space: return ' ';
    case vk::Return: return ctrl ? 10 : 13;
    case vk::Back: return ctrl ? 127 : 8;
    case vk::Tab: return ctrl ? -1 : 9;
    case vk::Escape: return 27;
    case vk::Cancel: return 3;
    case vk::Multiply: return '*';
    case vk::Add: return '+';
    case vk::Subtract: return '-';
    case vk::Decimal: return '.';
    case vk::Divide: return '/';
    default: break;
  }
  for (const OemKey& o : kOem)
    if (o.vk == k) return ctrl ? o.ctrl : (shift ? o.shifted : o.plain);
  return -1;
}

// Numeric keypad keys are not given as answers: '*' comes back as Shift+8 and '+' as Shift with
// OemPlus.
bool char_key(uint8_t ch, uint8_t& k, bool& shift) {
  shift = false;
  if (ch >= 'a' && ch <= 'z') {
    k = static_cast<uint8_t>(ch - 32);
    return true;
  }
  if (ch >= 'A' && ch <= 'Z') {
    k = ch;
    shift = true;
    return true;
  }
  if (ch >= '0' && ch <= '9') {
    k = ch;
    return true;
  }
  for (int d = 0; d < 10; ++d)
    if (kShiftedDigits[d] == ch) {
      k = static_cast<uint8_t>('0' + d);
      shift = true;
      return true;
    }
  switch (ch) {
    case ' ': k = vk::Space; return true;
    case 13: k = vk::Return; return true;
    case 8: k = vk::Back; return true;
    case 9: k = vk::Tab; return true;
    case 27: k = vk::Escape; return true;
    default: break;
  }
  for (const OemKey& o : kOem) {
    if (o.plain == static_cast<char>(ch)) {
      k = o.vk;
      return true;
    }
    if (o.shifted == static_cast<char>(ch)) {
      k = o.vk;
      shift = true;
      return true;
    }
  }
  return false;
}

}  // namespace zintar::platform::user
