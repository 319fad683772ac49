#include "ui/text/window_device.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/session.h"
#include "platform/user/user.h"

namespace zintar::ui::text {
namespace {

namespace gdi = platform::gdi;
namespace user = platform::user;
using platform::Handle;

platform::Handle g_user_font = 0;
bool g_batching = true;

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
    Handle dcs[2] = {link_.screen_dc(), link_.image_dc()};
    if (batch_.active && !batch_.still_valid(dcs[0], dcs[1])) settle_batch();
    if (batch_.active) {
      // Drawn in the scratch images where the surfaces' rows are now; the contexts are
      // left in the colours the drawing would have left them.
      for (int i = 0; i < 2; ++i) {
        Scratch& sc = batch_.scratch[i];
        if (i == 0 && batch_.mirrored) {
          colours(dcs[0], run.attribute);
          sc.target->touch();
          continue;
        }
        gdi::select_clip_rect(sc.dc, nullptr);
        platform::Rect rows{0, batch_.offset, sc.width, batch_.offset + sc.height};
        gdi::select_clip_rect(sc.dc, &rows);
        CellRun moved = run;
        moved.y += batch_.offset;
        draw_run(sc.dc, moved);
        colours(dcs[i], run.attribute);
        sc.target->touch();
      }
      return;
    }
    for (Handle dc : dcs)
      if (dc) draw_run(dc, run);
    batch_.note_versions(dcs[0], dcs[1]);
  }

  void scroll_up(int pixels) override {
    Handle dcs[2] = {link_.screen_dc(), link_.image_dc()};
    if (batch_.active && !(batch_.still_valid(dcs[0], dcs[1]) && batchable(pixels))) settle_batch();
    if (!batch_.active && g_batching && batch_.untouched_since_last(dcs[0], dcs[1]) && batchable(pixels))
      batch_.begin(dcs[0], dcs[1]);
    if (batch_.active) {
      batch_.scroll(pixels);
      return;
    }
    eager_scroll(pixels);
    batch_.note_versions(dcs[0], dcs[1]);
  }

  // Brings the window and the backing image up to date with what the batch holds.
  void settle_batch() { batch_.end(); }

 private:
  // ---- Scrolling in batches ----
  // A run of scrolls with grid text between them is played in two scratch images, one for
  // the client area and one for the backing image, each taller than its surface: a scroll
  // moves the place of the surface's rows down the scratch image by the cell height and
  // copies only the strip a scroll leaves at the bottom (the backing image keeps its old
  // bottom rows there, the window gets the backing image's); the text is drawn at the
  // rows' new place. Whoever then looks at or changes either surface first has the
  // scratch rows copied back (Surface::set_owed). Only the plain case is batched: a
  // visible window without child windows, caret or pending paint, its context drawing the
  // whole client area one to one, which lies inside the backing image.
  struct Scratch {
    std::shared_ptr<gdi::Surface> rows;
    Handle dc = 0;
    gdi::Surface* target = nullptr;  // the surface the rows belong to
    platform::Rect area;             // their place in it
    int width = 0, height = 0;
  };
  struct Batch {
    bool active = false;
    bool mirrored = false;  // the client area is the backing image's corner; scratch[0] unused
    int offset = 0;  // the scratch row of the surfaces' row 0
    Scratch scratch[2];  // 0 the client area, 1 the backing image
    uint64_t versions[2] = {0, 0};
    gdi::Surface* seen[2] = {nullptr, nullptr};

    static bool place(Handle dc, gdi::Surface*& s, platform::Rect& area) {
      platform::Point origin;
      return dc && gdi::dc_surface(dc, s, origin, area) && s && area.left == origin.x && area.top == origin.y;
    }
    bool still_valid(Handle screen, Handle image) const {
      Handle dcs[2] = {screen, image};
      for (int i = 0; i < 2; ++i) {
        gdi::Surface* s = nullptr;
        platform::Rect area;
        if (!place(dcs[i], s, area) || s != scratch[i].target || area != scratch[i].area) return false;
      }
      return true;
    }
    void note_versions(Handle screen, Handle image) {
      Handle dcs[2] = {screen, image};
      for (int i = 0; i < 2; ++i) {
        platform::Rect area;
        seen[i] = nullptr;
        if (place(dcs[i], seen[i], area)) versions[i] = seen[i]->version();
      }
    }
    // Nothing but this device changed either surface since its last scroll or run: a
    // scroll that follows another one directly starts a batch.
    bool untouched_since_last(Handle screen, Handle image) const {
      Handle dcs[2] = {screen, image};
      for (int i = 0; i < 2; ++i) {
        gdi::Surface* s = nullptr;
        platform::Rect area;
        if (!place(dcs[i], s, area) || s != seen[i] || s->version() != versions[i]) return false;
      }
      return true;
    }
    void begin(Handle screen, Handle image) {
      Handle dcs[2] = {screen, image};
      for (int i = 0; i < 2; ++i) {
        Scratch& sc = scratch[i];
        place(dcs[i], sc.target, sc.area);
        sc.width = sc.area.width();
        sc.height = sc.area.height();
      }
      // A client area that shows the backing image's top left corner as it is stays so
      // through the batch (both get the same text at the same place, and a scroll moves
      // both alike and paints the window's strip from the backing image): then only the
      // backing image's rows are kept, and the client area is copied from them at the end.
      Scratch& win = scratch[0];
      Scratch& img = scratch[1];
      mirrored = win.target->bits() == img.target->bits();
      for (int y = 0; mirrored && y < win.height; ++y)
        mirrored = std::memcmp(win.target->row(win.area.top + y) + win.area.left, img.target->row(y), row_bytes(win)) == 0;
      for (int i = mirrored ? 1 : 0; i < 2; ++i) {
        Scratch& sc = scratch[i];
        // Room for a few hundred rows of text before the rows go back to the top.
        int rows = sc.height * 3 + 2048;
        if (!sc.rows || sc.rows->width() != sc.width || sc.rows->height() != rows) {
          if (sc.dc) gdi::delete_dc(sc.dc);
          sc.rows = std::make_shared<gdi::Surface>(sc.width, rows);
          sc.dc = gdi::create_surface_dc(sc.rows);
        }
        // The same depth, so that colours become the same pixels.
        sc.rows->set_bits(sc.target->bits());
        for (int y = 0; y < sc.height; ++y)
          std::memcpy(sc.rows->row(y), sc.target->row(sc.area.top + y) + sc.area.left, row_bytes(sc));
      }
      offset = 0;
      active = true;
      for (Scratch& sc : scratch) sc.target->set_owed(true);
      g_active = this;
    }
    void scroll(int p) {
      Scratch& win = scratch[0];
      Scratch& img = scratch[1];
      if (offset + img.height + p > img.rows->height() || (!mirrored && offset + win.height + p > win.rows->height())) {
        for (int i = mirrored ? 1 : 0; i < 2; ++i) {
          Scratch& sc = scratch[i];
          std::memmove(sc.rows->row(0), sc.rows->row(offset), row_bytes(sc) * static_cast<size_t>(sc.height));
        }
        offset = 0;
      }
      // The backing image keeps its bottom p rows where they were.
      for (int y = img.height - p; y < img.height; ++y)
        std::memcpy(img.rows->row(offset + p + y), img.rows->row(offset + y), row_bytes(img));
      offset += p;
      // The window's strip is painted from the backing image.
      for (int y = win.height - p; !mirrored && y < win.height; ++y)
        std::memcpy(win.rows->row(offset + y), img.rows->row(offset + y), row_bytes(win));
      for (Scratch& sc : scratch) sc.target->touch();
    }
    void end() {
      if (!active) return;
      active = false;
      g_active = nullptr;
      for (Scratch& sc : scratch) sc.target->set_owed(false);
      for (int i = 0; i < 2; ++i) {
        Scratch& sc = scratch[i];
        const gdi::Surface& from = mirrored ? *scratch[1].rows : *sc.rows;
        for (int y = 0; y < sc.height; ++y)
          std::memcpy(sc.target->row(sc.area.top + y) + sc.area.left, from.row(offset + y), row_bytes(sc));
        sc.target->touch();
      }
    }
    static size_t row_bytes(const Scratch& sc) { return sizeof(gdi::Pixel) * static_cast<size_t>(sc.width); }
  };

  // Whether a scroll of the window as it is now can be played in the batch.
  bool batchable(int pixels) const {
    Handle hwnd = link_.window();
    if (!hwnd || caret_shown_ || user::caret_owner() == hwnd || !user::is_window_visible(hwnd) || user::is_iconic(hwnd))
      return false;
    platform::Rect update;
    if (user::get_update_rect(hwnd, update) || !user::child_windows(hwnd).empty()) return false;
    // Text that moves the current position is left to the contexts themselves.
    for (Handle dc : {link_.screen_dc(), link_.image_dc()}) {
      int align = gdi::set_text_align(dc, 0);
      gdi::set_text_align(dc, align);
      if (align != 0) return false;
    }
    gdi::Surface* s[2] = {nullptr, nullptr};
    platform::Rect area[2];
    if (!Batch::place(link_.screen_dc(), s[0], area[0]) || !Batch::place(link_.image_dc(), s[1], area[1])) return false;
    platform::Rect client = user::get_client_rect(hwnd);
    int w = link_.screen_width(), h = link_.screen_height();
    // The context covers the whole client area, which lies inside the backing image, and
    // the backing image is its whole surface.
    return s[0] != s[1] && area[0].width() == client.width() && area[0].height() == client.height() &&
           client.width() <= w && client.height() <= h && area[1] == s[1]->bounds() && area[1].width() == w &&
           area[1].height() == h && pixels > 0 && pixels < client.height();
  }

  void eager_scroll(int pixels) {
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

 public:
  ~WindowDevice() override {
    batch_.end();
    for (Scratch& sc : batch_.scratch)
      if (sc.dc && gdi::is_dc(sc.dc)) gdi::delete_dc(sc.dc);
  }

  // The one batch in progress, brought up to date by any access to its surfaces.
  static inline Batch* g_active = nullptr;
  static void settle_active() {
    if (g_active) g_active->end();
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

  void draw_run(Handle dc, const CellRun& run) {
    std::string_view chars(reinterpret_cast<const char*>(run.chars), static_cast<size_t>(run.count));
    Handle old = prepare(dc, run.attribute, run.pad_font >= 0 ? run.pad_font : run.font);
    if (run.pad_font >= 0) {
      blanks_.assign(static_cast<size_t>(run.count), ' ');
      gdi::text_out(dc, run.x, run.y, blanks_);
      gdi::select_object(dc, grid_font(run.font));
    }
    gdi::text_out(dc, run.x, run.y, chars);
    if (old) gdi::select_object(dc, old);
  }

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
  Batch batch_;
  std::string blanks_;
  bool caret_shown_ = false;
  Handle before_user_font_[2] = {0, 0};
};

}  // namespace

void set_scroll_batching(bool on) {
  g_batching = on;
  WindowDevice::settle_active();
}

std::unique_ptr<TextDevice> make_window_device(const MainWindowLink& link) {
  g_user_font = 0;
  g_batching = !platform::session().options.no_scroll_batching;
  gdi::Surface::set_settle_function(&WindowDevice::settle_active);
  return std::make_unique<WindowDevice>(link);
}

platform::Handle user_font_handle() { return g_user_font; }

}  // namespace zintar::ui::text
