// A surface: a rectangle of 32-bit pixels (0x00RRGGBB), the target of all drawing. Window
// surfaces, the desktop, memory bitmaps and printer pages are all surfaces.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"

namespace zintar::platform::gdi {

class Surface {
 public:
  Surface() = default;
  Surface(int w, int h, Pixel fill = 0) { resize(w, h, fill); }
  Surface(const Surface& o) { assign(o); }
  Surface& operator=(const Surface& o) {
    if (this != &o) assign(o);
    return *this;
  }
  Surface(Surface&& o) noexcept { take(o); }
  Surface& operator=(Surface&& o) noexcept {
    if (this != &o) take(o);
    return *this;
  }
  ~Surface() {
    if (owed_) settle();
  }

  int width() const { return w_; }
  int height() const { return h_; }
  Rect bounds() const { return {0, 0, w_, h_}; }
  // A surface that is still one colour all over has no pixels in memory yet: the first
  // access to its pixels makes them, so a screen nothing is drawn on costs no memory.
  Pixel* row(int y) { return pixels() + static_cast<size_t>(y) * w_; }
  const Pixel* row(int y) const { return pixels() + static_cast<size_t>(y) * w_; }
  Pixel at(int x, int y) const {
    if (owed_) settle();
    return uniform_ ? fill_ : px_[static_cast<size_t>(y) * w_ + x];
  }
  Pixel* data() { return pixels(); }
  const Pixel* data() const { return pixels(); }

  // Bits per pixel as the window system reports them: 1 for monochrome bitmaps, otherwise
  // the display's depth. A monochrome surface holds only black and white pixels.
  int bits() const { return bits_; }
  void set_bits(int b) { bits_ = b; }

  // New size; the pixels in the overlap keep their place, the rest gets `fill`.
  void resize(int w, int h, Pixel fill = 0);
  void fill(Pixel p);
  // Takes over w x h pixels (top row first) as its own; false, unchanged, when their number
  // does not match the size.
  bool adopt(int w, int h, std::vector<Pixel>&& pixels);

  // Counts changes; a surface shown on the screen bumps the screen's change counter too, so
  // the display presents only when something changed.
  void touch() {
    ++version_;
    if (on_screen_) ++g_screen_changes;
  }
  uint64_t version() const { return version_; }
  void set_on_screen(bool v) { on_screen_ = v; }
  bool on_screen() const { return on_screen_; }

  static uint64_t screen_changes() { return g_screen_changes; }
  static void note_screen_change() { ++g_screen_changes; }

  // Drawing the owner of a surface has put off (text scrolled and drawn in a scratch
  // image of its own): while a surface is owed, the first access to its pixels or its
  // size, from anyone, first calls the settle function, which must bring every owed
  // surface up to date and clear their marks before it touches their pixels.
  void set_owed(bool v) { owed_ = v; }
  bool owed() const { return owed_; }
  static void set_settle_function(void (*f)()) { g_settle = f; }

 private:
  int w_ = 0;
  int h_ = 0;
  int bits_ = 24;
  Pixel* pixels() const {
    if (uniform_ || owed_) [[unlikely]] prepare();
    return px_.data();
  }
  void prepare() const;
  void make_pixels() const;
  void assign(const Surface& o);
  void take(Surface& o) noexcept;
  static void settle();
  bool owed_ = false;
  static inline void (*g_settle)() = nullptr;
  mutable std::vector<Pixel> px_;
  mutable bool uniform_ = false;  // every pixel is fill_; px_ is not made yet
  Pixel fill_ = 0;
  uint64_t version_ = 0;
  bool on_screen_ = false;
  static inline uint64_t g_screen_changes = 0;
};

}  // namespace zintar::platform::gdi
