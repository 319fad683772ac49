#include "ui/text/window_device.h"

#include <array>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace zintar::ui::text {
namespace {

namespace gdi = platform::gdi;
namespace user = platform::user;
using platform::Handle;

platform::Handle g_user_font = 0;

int stock_of(int font) {
  switch (font & 3) {
    case 0: return gdi::kAnsiFixedFont;
    case 1: return gdi::kOemFixedFont;
    default: return gdi::kSystemFixedFont;
  }
}

class WindowDevice : public TextDevice {
 public:
  explicit WindowDevice(const MainWindowLink& link) : link_(link) {}

  void ensure_window() override { link_.ensure_window(); }
  bool window_exists() const override { return link_.window_exists(); }

  platform::font::Metrics grid_font_metrics(int font) override {
    Handle dc = link_.screen_dc();
    Handle old = gdi::select_object(dc, grid_font(font));
    platform::font::Metrics m;
    bool ok = gdi::get_text_metrics(dc, m);
    if (old) gdi::select_object(dc, old);
    // Without a context the stock font says what the context would.
    return ok ? m : platform::font::stock_font(grid_stock_font(font))->metrics();
  }

  void draw_cells(const CellRun& run) override {
    std::string_view chars(reinterpret_cast<const char*>(run.chars), static_cast<size_t>(run.count));
    for (Handle dc : {link_.screen_dc(), link_.image_dc()}) {
      if (!dc) continue;
      Handle old = prepare(dc, run.attribute, run.pad_font >= 0 ? run.pad_font : run.font);
      if (run.pad_font >= 0) {
        blanks_.assign(static_cast<size_t>(run.count), ' ');
        gdi::text_out(dc, run.x, run.y, blanks_);
        gdi::select_object(dc, grid_font(run.font));
      }
      gdi::text_out(dc, run.x, run.y, chars);
      if (old) gdi::select_object(dc, old);
    }
  }

  void scroll_up(int pixels) override {
    int w = link_.screen_width(), h = link_.screen_height();
    // Each surface moves up within itself: the copy walks the rows from the top, so every
    // row is read before it is overwritten.
    for (Handle dc : {link_.screen_dc(), link_.image_dc()})
      if (dc) gdi::bit_blt(dc, 0, 0, w, h - pixels, dc, 0, pixels, gdi::kSrcCopy);
    // The strip uncovered at the bottom of the client area comes from the backing image.
    if (Handle hwnd = link_.window()) {
      platform::Rect c = user::get_client_rect(hwnd);
      platform::Rect strip{c.left, c.bottom - pixels, c.right, c.bottom};
      user::invalidate_rect(hwnd, &strip, false);
      user::update_window(hwnd);
    }
  }

  void beep() override { link_.beep(); }

  bool has_focus() const override { return link_.has_focus(); }

  // The caret is the window system's: a bar inverted on the window alone, taken off while
  // the window repaints from its backing image.
  void show_caret(int x, int y, int width, int height) override {
    Handle hwnd = link_.window();
    if (!hwnd || !user::create_caret(hwnd, width, height)) return;
    user::set_caret_pos(x, y);
    user::show_caret(hwnd);
    caret_shown_ = true;
  }
  void hide_caret() override {
    if (!caret_shown_) return;
    caret_shown_ = false;
    if (Handle hwnd = link_.window(); hwnd && user::caret_owner() == hwnd) user::destroy_caret();
  }

  bool key_queued() const override { return link_.keys_queued() > 0; }
  void wait_for_key() override { link_.wait_for_key(); }
  uint8_t take_key() override {
    uint8_t ch = 0;
    return link_.take_key(ch) ? ch : 0;
  }

  void set_grid_colours(uint8_t attribute) override {
    for (Handle dc : {link_.screen_dc(), link_.image_dc()})
      if (dc) colours(dc, attribute);
  }

  void set_text_colours(ColorRef text, ColorRef background, bool transparent) override {
    for (Handle dc : targets()) {
      if (!dc) continue;
      gdi::set_text_color(dc, text);
      gdi::set_bk_mode(dc, transparent ? gdi::kTransparent : gdi::kOpaque);
      gdi::set_bk_color(dc, background);
    }
  }

  void clear_window(const ColorRef* colour) override {
    Handle brush = colour ? gdi::create_solid_brush(*colour) : gdi::get_stock_object(gdi::kWhiteBrush);
    if (link_.replace_fill_brush) {
      link_.replace_fill_brush(brush);
    } else {
      for (Handle dc : targets()) gdi::select_object(dc, brush);
    }
    platform::Rect all{0, 0, link_.screen_width(), link_.screen_height()};
    for (Handle dc : targets())
      if (dc) gdi::fill_rect(dc, all, brush);
    if (Handle hwnd = link_.window()) {
      user::invalidate_rect(hwnd, nullptr, false);
      user::update_window(hwnd);
    }
  }

  void invalidate() override {
    if (Handle hwnd = link_.window()) user::invalidate_rect(hwnd, nullptr, false);
  }

  void select_user_font(const platform::font::FontRequest& request) override {
    auto t = targets();
    // The contexts get back the fonts they held before the first user font, so that the
    // old user font is selected nowhere when it is deleted.
    if (g_user_font) {
      for (int i = 0; i < 2; ++i)
        if (before_user_font_[i]) gdi::select_object(t[i], before_user_font_[i]);
      gdi::delete_object(g_user_font);
    }
    bool first = g_user_font == 0;
    g_user_font = gdi::create_font(request);
    for (int i = 0; i < 2; ++i) {
      Handle old = gdi::select_object(t[i], g_user_font);
      if (first) before_user_font_[i] = old;
    }
  }

  void free_text(int x, int y, std::string_view text, bool once) override {
    auto t = targets();
    gdi::text_out(t[0], x, y, text);
    if (!once) gdi::text_out(t[1], x, y, text);
  }

 private:
  std::array<Handle, 2> targets() const { return {link_.screen_target(), link_.image_target()}; }

  static Handle grid_font(int font) { return gdi::get_stock_object(stock_of(font)); }

  static void colours(Handle dc, uint8_t attribute) {
    gdi::set_text_color(dc, foreground_of(attribute));
    gdi::set_bk_color(dc, background_of(attribute));
    gdi::set_bk_mode(dc, gdi::kOpaque);
  }

  // Selects a grid font and the attribute's colours (which stay); returns the font the
  // context held.
  static Handle prepare(Handle dc, uint8_t attribute, int font) {
    Handle old = gdi::select_object(dc, grid_font(font));
    colours(dc, attribute);
    return old;
  }

  MainWindowLink link_;
  std::string blanks_;
  bool caret_shown_ = false;
  Handle before_user_font_[2] = {0, 0};
};

}  // namespace

std::unique_ptr<TextDevice> make_window_device(const MainWindowLink& link) {
  g_user_font = 0;
  return std::make_unique<WindowDevice>(link);
}

platform::Handle user_font_handle() { return g_user_font; }

}  // namespace zintar::ui::text
