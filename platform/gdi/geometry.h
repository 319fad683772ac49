// Points, sizes and rectangles of the window system. A rectangle holds its left and top
// edge and excludes its right and bottom edge, as every rectangle of the window system
// does: (0, 0, 10, 10) covers the pixels 0..9 in both directions.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zintar::platform {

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

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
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

inline Rect rect_of(Point p, Size s) { return {p.x, p.y, p.x + s.cx, p.y + s.cy}; }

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
