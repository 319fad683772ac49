// Reading the arguments of a built-in function and leaving its result: small helpers shared
// by the function families. Every argument is read through ReadParameter, which fills all
// four registers; a family takes the register it needs.
#pragma once

#include <cstdint>

#include "core/api.h"
#include "core/api.h"

namespace zintar::functions {

// The numeric registers of an argument as the reader delivered them.
struct Number {
  int16_t i;
  int32_t l;
  double f;
};

inline Number read_number(uint8_t sep, uint8_t wanted = core::kAny) {
  core::read_param(sep, wanted);
  const core::Registers& R = core::registers();
  return {R.i, R.l, R.f};
}

// Reads an argument and returns its StringResult in place: valid until the next reading.
inline const Text& read_text(uint8_t sep, uint8_t wanted = core::kAny) {
  core::read_param(sep, wanted);
  return core::registers().s;
}

// The registers a function leaves its result in.
inline core::Registers& result() { return core::registers(); }

// LongResult and FloatResult of a result; IntResult follows from the completion rule.
inline void set_result(int32_t l, double f, uint8_t kind) {
  core::Registers& R = core::registers();
  R.l = l;
  R.f = f;
  R.kind = kind;
}

// A result whose value lives in LongResult (value kinds 2 and 3): the completion rule of
// the dispatcher derives IntResult and FloatResult from it.
using core::set_long_result;

// A text result (value kind 1); the numeric registers stay as the last argument left them.
using core::set_text_result;

// 32-bit operations that wrap around in two's complement instead of overflowing.
inline int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrap_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Quotient and remainder truncated toward zero; b must not be 0. The one quotient that does
// not fit (-2147483648 div -1) wraps to -2147483648, its remainder is 0.
inline int32_t wrap_div(int32_t a, int32_t b) { return (b == -1) ? wrap_sub(0, a) : a / b; }
inline int32_t wrap_mod(int32_t a, int32_t b) { return (b == -1) ? 0 : a % b; }

}  // namespace zintar::functions
