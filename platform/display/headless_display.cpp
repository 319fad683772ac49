// The headless display: a virtual screen in memory. It shows nothing and takes no input of
// its own; the scripted input feeds the window manager directly.
#include "platform/display/display.h"

namespace zintar::platform::display {
namespace {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(Size s) : size_(s) {}
  bool interactive() const override { return false; }
  Size screen_size() const override { return size_; }
  void pump(bool) override {}
  void present() override {}
  void beep() override {}
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(const std::string& t) override { clipboard_ = t; }

 private:
  Size size_;
  std::string clipboard_;
};

}  // namespace

std::unique_ptr<Display> make_headless_display(Size screen) { return std::make_unique<HeadlessDisplay>(screen); }

}  // namespace zintar::platform::display
