// Reading the memory of an area variable: a byte, a 16-bit word, a 32-bit long (both
// little-endian, signed) or a zero-terminated text at an offset. The name is the argument
// text up to its first "," (no quotes or parentheses considered); each call looks its
// variable up again.
#include "core/api.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

void trim_args() {
  core::ArgText& A = core::args();
  int a = 0, b = A.size();
  while (a < b && is_blank_or_control(A[a])) ++a;
  while (b > a && is_blank_or_control(A[b - 1])) --b;
  A.keep(b);
  A.drop(a);
}

// The bytes at the offset of the named area variable, with `room` the bytes from there to
// its last offset (at least `width`); p is nullptr after a report.
struct Place {
  const uint8_t* p = nullptr;
  int room = 0;
};

Place area_at(int width) {
  core::ArgText& A = core::args();
  int comma = 0;
  while (comma < A.size() && A[comma] != ',') ++comma;
  Text name = trim(A.prefix(comma < core::VarName::kMax ? comma : core::VarName::kMax));
  upper_in_place(name);
  A.drop(comma + 1);
  trim_args();
  auto offset = static_cast<uint16_t>(read_number(')').i);
  if (name.empty() || name.back() != '#') {
    core::runtime_error(121);
    return {};
  }
  const core::AreaVar* v = core::find_area(name);
  if (!v) {
    core::runtime_error(215, name);
    return {};
  }
  const uint8_t* block = core::area_bytes(v->block);
  if (!block) {
    core::runtime_error(243);
    return {};
  }
  // The block holds offsets 0..size.
  if (offset + width - 1 > v->size) {
    core::runtime_error(207);
    return {};
  }
  return {block + offset, v->size - offset + 1};
}

template <int Width>
void read_number_at() {
  Place at = area_at(Width);
  const uint8_t* p = at.p;
  int32_t v = 0;
  if (p) {
    if (Width == 1) v = p[0];
    if (Width == 2) v = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    if (Width == 4)
      v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
  }
  set_long_result(v, core::kLong);
}

// The bytes from the offset up to the first 0, at most 255 and not beyond the last offset.
void read_text_at() {
  Place at = area_at(1);
  Text t;
  for (int k = 0; at.p && k < at.room && at.p[k] != 0 && t.size() < Text::kMax; ++k) t.push_back(at.p[k]);
  set_text_result(t);
}

}  // namespace

void register_area_reads() {
  register_function(fn::AREABYTE, read_number_at<1>);
  register_function(fn::AREAWORD, read_number_at<2>);
  register_function(fn::AREALONG, read_number_at<4>);
  register_function(fn::AREASTR_S, read_text_at);
}

}  // namespace zintar::functions
