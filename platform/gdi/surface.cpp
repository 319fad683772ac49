#include "platform/gdi/surface.h"

#include <algorithm>

namespace zintar::platform::gdi {

void Surface::resize(int w, int h, Pixel fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == w_ && h == h_) return;
  std::vector<Pixel> n(static_cast<size_t>(w) * h, fill);
  int cw = std::min(w, w_), ch = std::min(h, h_);
  for (int y = 0; y < ch; ++y) std::copy_n(px_.data() + static_cast<size_t>(y) * w_, cw, n.data() + static_cast<size_t>(y) * w);
  px_.swap(n);
  w_ = w;
  h_ = h;
  touch();
}

bool Surface::adopt(int w, int h, std::vector<Pixel>&& pixels) {
  if (w < 0 || h < 0 || pixels.size() != static_cast<size_t>(w) * h) return false;
  px_ = std::move(pixels);
  w_ = w;
  h_ = h;
  touch();
  return true;
}

void Surface::fill(Pixel p) {
  std::fill(px_.begin(), px_.end(), p);
  touch();
}

}  // namespace zintar::platform::gdi
