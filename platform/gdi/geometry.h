// Points, sizes and rectangles of the window system. A rectangle holds its left and top
// edge and excludes its right and bottom edge, as every rectangle of the window system
// does: (0, 0, 10, 10) covers the pixels 0..9 in both directions.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zintar::platform {

// Coordinate arithmetic of the window system saturates at the range of int instead of
// wrapping, whatever a program or an input event passes in.
inline int saturate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
inline int sat_add(int a, int b) { return saturate(static_cast<int64_t>(a) + b); }
inline int sat_sub(int a, int b) { return saturate(static_cast<int64_t>(a) - b); }
// The range of a 16-bit coordinate: window positions, sizes and input points are kept in it.
constexpr int kCoordMin = -32768;
constexpr int kCoordMax = 32767;
inline int clamp_coord(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, kCoordMin, kCoordMax)); }

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return sat_sub(right, left); }
  int height() const { return sat_sub(bottom, top); }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect offset(int dx, int dy) const { return {sat_add(left, dx), sat_add(top, dy), sat_add(right, dx), sat_add(bottom, dy)}; }
  Rect inflate(int dx, int dy) const { return {sat_sub(left, dx), sat_sub(top, dy), sat_add(right, dx), sat_add(bottom, dy)}; }
  Rect intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.empty() ? Rect{} : r;
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  // Corners put in order, for rectangles given by two arbitrary corner points.
  Rect normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect rect_of(Point p, Size s) { return {p.x, p.y, sat_add(p.x, s.cx), sat_add(p.y, s.cy)}; }

// The 16-bit halves of a 32-bit message parameter.
inline uint16_t lo_word(intptr_t v) { return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
inline uint16_t hi_word(intptr_t v) { return static_cast<uint16_t>((static_cast<uint32_t>(v) >> 16) & 0xFFFF); }
inline int32_t make_long(uint16_t lo, uint16_t hi) {
  return static_cast<int32_t>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
}
// A point packed as two signed 16-bit halves (mouse messages).
inline int32_t pack_point(Point p) {
  return make_long(static_cast<uint16_t>(static_cast<int16_t>(p.x)), static_cast<uint16_t>(static_cast<int16_t>(p.y)));
}
inline Point unpack_point(intptr_t v) {
  return {static_cast<int16_t>(lo_word(v)), static_cast<int16_t>(hi_word(v))};
}

}  // namespace zintar::platform
