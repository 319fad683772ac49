// A small memory bitmap to draw on, and its pixels as text: one character per pixel, so that
// a test shows the expected figure as a picture.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/base/handles.h"

namespace zintar::platform::gdi::test {

constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
constexpr ColorRef kGreen = rgb(0, 255, 0);

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { make(24, 16); }
  void TearDown() override { handle_table().clear(); }

  void make(int w, int h) {
    bmp = create_bitmap(w, h, 24);
    dc = create_compatible_dc(0);
    select_object(dc, bmp);
    clear(kWhite);
  }
  void clear(ColorRef c) {
    Handle b = create_solid_brush(c);
    int w = 0, h = 0, bits = 0;
    get_bitmap_size(bmp, w, h, bits);
    fill_rect(dc, {0, 0, w, h}, b);
    delete_object(b);
  }
  void use_pen(int style, int width, ColorRef c) {
    Handle old = select_object(dc, create_pen(style, width, c));
    if (!is_stock(old)) delete_object(old);
  }
  void use_brush(Handle b) {
    Handle old = select_object(dc, b);
    if (!is_stock(old)) delete_object(old);
  }
  ColorRef at(int x, int y) { return get_pixel(dc, x, y); }

  // Rows of the bitmap: '#' black, 'r' red, 'b' blue, 'g' green, '.' white, '?' other.
  std::string art(int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    int bw = 0, bh = 0, bits = 0;
    get_bitmap_size(bmp, bw, bh, bits);
    if (w < 0) w = bw - x0;
    if (h < 0) h = bh - y0;
    std::string s;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        ColorRef c = at(x, y);
        s += c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : c == kGreen ? 'g' : c == kWhite ? '.' : '?';
      }
      s += '\n';
    }
    return s;
  }
  // How many pixels have a colour.
  int count(ColorRef c) {
    int bw = 0, bh = 0, bits = 0, n = 0;
    get_bitmap_size(bmp, bw, bh, bits);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) n += at(x, y) == c;
    return n;
  }

  Handle bmp = 0, dc = 0;
};

}  // namespace zintar::platform::gdi::test
