// The event functions: the last typed character, waiting for a key, the last key in a set of
// characters, the mouse in a pixel or text rectangle, the last command code and the last key
// pressed. They read the event registers of the main window.
#include <string>

#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/operands.h"
#include "ui/window/event_registers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

using functions::read_number;
using functions::read_text;

namespace {

void number_result(bool v) { functions::set_long_result(v ? 1 : 0, core::kInt); }

void fn_last_character() {
  uint8_t ch = character();
  clear_character();
  if (ch == 0) {
    functions::set_text_result(Text());
  } else {
    char c = static_cast<char>(ch);
    functions::set_text_result(Text(std::string_view(&c, 1)));
  }
}

void fn_wait_key() {
  clear_character();
  clear_key_down();
  wait_until([] {
    pump_messages();
    return character() != 0 || key_down() != 0;
  });
  latch_last_key();
  // A key without a character gives the character of code 0.
  char c = static_cast<char>(last_key());
  functions::set_text_result(Text(std::string_view(&c, 1)));
}

void fn_key_in_set() {
  const Text& set = read_text(')', core::kWantString);
  char k = static_cast<char>(last_key());
  number_result(set.view().find(k) != std::string_view::npos);
}

// The bounds: x1 "," y1 "-" x2 "," y2. The mouse coordinates are compared as unsigned 16-bit
// numbers, the bounds as signed ones, so a mouse left of or above the client area (a negative
// coordinate) lies in no rectangle with small bounds.
struct Bounds {
  int a1, b1, a2, b2;
};

Bounds read_bounds() {
  Bounds b{};
  b.a1 = read_number(',').i;
  b.b1 = read_number('-').i;
  b.a2 = read_number(',').i;
  b.b2 = read_number(')').i;
  return b;
}

int unsigned_x() { return static_cast<uint16_t>(mouse_x()); }
int unsigned_y() { return static_cast<uint16_t>(mouse_y()); }

void fn_mouse_in_pixels() {
  Bounds b = read_bounds();
  int x = unsigned_x(), y = unsigned_y();
  number_result(b.a1 <= x && x <= b.a2 && b.b1 <= y && y <= b.b2);
}

// Rows and columns of a fixed 8 x 13 cell, counted from 1.
void fn_mouse_in_text() {
  Bounds b = read_bounds();
  int row = unsigned_y() / 13 + 1, col = unsigned_x() / 8 + 1;
  number_result(b.a1 <= row && row <= b.a2 && b.b1 <= col && col <= b.b2);
}

void fn_last_command_is() { number_result(command_code() == read_number(')').i); }

void fn_last_key_is() { number_result(key_down() == read_number(')').i); }

}  // namespace

void register_event_functions() {
  functions::register_function(fn::INKEY_S, fn_last_character);
  functions::register_function(fn::GETKEY_S, fn_wait_key);
  functions::register_function(fn::KEYIN, fn_key_in_set);
  functions::register_function(fn::MOUSEIN, fn_mouse_in_pixels);
  functions::register_function(fn::MOUSEINTEXT, fn_mouse_in_text);
  functions::register_function(fn::ISCMD, fn_last_command_is);
  functions::register_function(fn::ISKEY, fn_last_key_is);
}

}  // namespace zintar::ui::window
