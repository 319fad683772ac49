// Virtual-key codes, numbered as the window system numbers them. Letters and digits are
// their upper-case ASCII codes.
#pragma once

#include <cstdint>

namespace zintar::platform::user::vk {

enum : uint8_t {
  LButton = 0x01,
  RButton = 0x02,
  Cancel = 0x03,  // Ctrl+Break
  MButton = 0x04,
  Back = 0x08,
  Tab = 0x09,
  Clear = 0x0C,
  Return = 0x0D,
  Shift = 0x10,
  Control = 0x11,
  Menu = 0x12,  // Alt
  Pause = 0x13,
  Capital = 0x14,
  Escape = 0x1B,
  Space = 0x20,
  Prior = 0x21,
  Next = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Select = 0x29,
  Print = 0x2A,
  Execute = 0x2B,
  Snapshot = 0x2C,
  Insert = 0x2D,
  Delete = 0x2E,
  Help = 0x2F,
  Numpad0 = 0x60,
  Multiply = 0x6A,
  Add = 0x6B,
  Separator = 0x6C,
  Subtract = 0x6D,
  Decimal = 0x6E,
  Divide = 0x6F,
  F1 = 0x70,
  F4 = 0x73,
  F10 = 0x79,
  F24 = 0x87,
  NumLock = 0x90,
  Scroll = 0x91,
  Oem1 = 0xBA,      // ; :
  OemPlus = 0xBB,   // = +
  OemComma = 0xBC,  // , <
  OemMinus = 0xBD,  // - _
  OemPeriod = 0xBE, // . >
  Oem2 = 0xBF,      // / ?
  Oem3 = 0xC0,      // ` ~
  Oem4 = 0xDB,      // [ {
  Oem5 = 0xDC,      // \ |
  Oem6 = 0xDD,      // ] }
  Oem7 = 0xDE,      // ' "
  Oem102 = 0xE2,    // < > on the extra key of European keyboards
};

}  // namespace zintar::platform::user::vk
