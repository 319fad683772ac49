/*
 * Keeps a surface's pixels in one of two forms: a single colour with px_ unmade, or a full array
 * in px_. Owed drawing is settled before contents are read or replaced. After that resize, adopt
 * and fill count the change through touch(), while assign and take carry over the source's
 * version.
 */
#include "platform/gdi/surface.h"

#include <algorithm>

namespace zintar::platform::gdi {

void Surface::settle() {
  if (g_settle) g_settle();
}

void Surface::prepare() const {
  // Settling may draw and so change uniform_, which is why that test comes second.
  if (owed_) settle();
  if (uniform_) make_pixels();
}

void Surface::assign(const Surface& o) {
  // Settled before the copy, as settling may still change the source's pixels; the owed_ mark
  // itself is not copied.
  if (o.owed_) settle();
  if (owed_) settle();
  w_ = o.w_;
  h_ = o.h_;
  bits_ = o.bits_;
  px_ = o.px_;
  uniform_ = o.uniform_;
  fill_ = o.fill_;
  version_ = o.version_;
  on_screen_ = o.on_screen_;
}

void Surface::take(Surface& o) noexcept {
  if (o.owed_) settle();
  if (owed_) settle();
  w_ = o.w_;
  h_ = o.h_;
  bits_ = o.bits_;
  px_ = std::move(o.px_);
  uniform_ = o.uniform_;
  fill_ = o.fill_;
  version_ = o.version_;
  on_screen_ = o.on_screen_;
  o.px_.clear();
  o.w_ = o.h_ = 0;
  o.uniform_ = false;
}

void Surface::resize(int w, int h, Pixel fill) {
  if (owed_) settle();
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == w_ && h == h_) return;
  if (w_ == 0 || h_ == 0 || (uniform_ && fill == fill_)) {
    // Nothing to keep, or one colour all over that stays so: the pixels wait until used.
    std::vector<Pixel>().swap(px_);
    uniform_ = true;
    fill_ = fill;
  } else {
    std::vector<Pixel> n(static_cast<size_t>(w) * h, fill);
    // pixels() also clears uniform_, so the array swapped in below counts as the real contents.
    const Pixel* old = pixels();
    int cw = std::min(w, w_), ch = std::min(h, h_);
    for (int y = 0; y < ch; ++y) std::copy_n(old + static_cast<size_t>(y) * w_, cw, n.data() + static_cast<size_t>(y) * w);
    px_.swap(n);
  }
  w_ = w;
  h_ = h;
  touch();
}

bool Surface::adopt(int w, int h, std::vector<Pixel>&& pixels) {
  if (owed_) settle();
  // Checked before anything changes, so a refused call leaves the old picture.
  if (w < 0 || h < 0 || pixels.size() != static_cast<size_t>(w) * h) return false;
  px_ = std::move(pixels);
  uniform_ = false;
  w_ = w;
  h_ = h;
  touch();
  return true;
}

void Surface::make_pixels() const {
  px_.assign(static_cast<size_t>(w_) * h_, fill_);
  uniform_ = false;
}

void Surface::fill(Pixel p) {
  if (owed_) settle();
  if (uniform_ || px_.empty()) {
    std::vector<Pixel>().swap(px_);
    uniform_ = true;
    fill_ = p;
  } else {
    std::fill(px_.begin(), px_.end(), p);
  }
  touch();
}

}  // namespace zintar::platform::gdi
