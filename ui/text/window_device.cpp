#include "ui/text/window_device.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/session.h"
#include "platform/host/stop_check.h"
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
  explicit WindowDevice(const MainWindowLink& link) : link_(link) { batch_.owner = this; }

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
      if (batch_.mirrored && !platform::stop_requested()) {
        Batch::Waiting w;
        if (describe(run, w)) {
          batch_.add(w);
          for (int i = 0; i < 2; ++i) {
            colours(dcs[i], run.attribute);
            batch_.scratch[i].target->touch();
          }
          return;
        }
      }
      for (int i = 0; i < 2; ++i) {
        Scratch& sc = batch_.scratch[i];
        if (i == 0 && batch_.mirrored) {
          colours(dcs[0], run.attribute);
          sc.target->touch();
          continue;
        }
        if (batch_.mirrored) {
          batch_.copy_strip(batch_.strip);
          batch_.run_queue(batch_.queue.size());
        }
        platform::Rect rows{0, batch_.offset, sc.width, batch_.offset + sc.height};
        CellRun moved = run;
        moved.y += batch_.offset;
        draw_run_on(*sc.rows, rows, moved, fonts_of(run));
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
  struct RunFonts {
    std::shared_ptr<const platform::font::Font> text, pad;
  };
  struct Scratch {
    std::shared_ptr<gdi::Surface> rows;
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
          sc.rows = std::make_shared<gdi::Surface>(sc.width, rows);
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
      if (mirrored) copy_strip(strip);
      if (offset + img.height + p > img.rows->height() || (!mirrored && offset + win.height + p > win.rows->height())) {
        if (mirrored) run_queue(queue.size());
        for (int i = mirrored ? 1 : 0; i < 2; ++i) {
          Scratch& sc = scratch[i];
          std::memmove(sc.rows->row(0), sc.rows->row(offset), row_bytes(sc) * static_cast<size_t>(sc.height));
        }
        offset = 0;
      }
      // The backing image keeps its bottom p rows where they were. With the client area
      // mirrored the copy waits for the next run of text, which paints most of it over.
      platform::Rect bottom{0, offset + img.height, img.width, offset + img.height + p};
      if (mirrored) strip = {bottom, p};
      else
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
      if (mirrored) {
        copy_strip(strip);
        run_queue(queue.size());
      }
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

    // ---- Text waiting in the batch (client area mirrored) ----
    // A run is drawn only when something reads its pixels: the strip a scroll copies, or the
    // rows copied back at the end. Runs wait in order and are drawn in order; one whose
    // pixels have all scrolled above the surfaces' rows before anything read them is never
    // drawn, since nothing could see it (text writes its pixels without reading them).
    struct Waiting {
      CellRun run;  // y in scratch rows; chars in `text`
      std::string text;
      RunFonts fonts;
      platform::Rect clip;     // the rows the surface had when it was written
      platform::Rect reach;    // every pixel the drawing may write
      platform::Rect cells[2]; // pixels it surely writes: the opaque cells of its texts
    };
    // A strip still to be copied up from the rows above it (empty: none).
    struct Strip {
      platform::Rect to;
      int from_above = 0;
    };
    std::vector<Waiting> queue;
    size_t head = 0;  // queue[head..] still wait
    Strip strip;
    WindowDevice* owner = nullptr;

    // Draws the waiting runs before index `until` (in order), dropping those nothing can
    // read any more.
    void run_queue(size_t until) {
      platform::StopHold hold;  // work already done in the program's time is not cut short
      for (; head < until && head < queue.size(); ++head) {
        Waiting& w = queue[head];
        if (w.reach.bottom <= offset) continue;
        w.run.chars = reinterpret_cast<const uint8_t*>(w.text.data());
        owner->draw_run_on(*scratch[1].rows, w.clip, w.run, w.fonts);
      }
      if (head >= queue.size()) {
        queue.clear();
        head = 0;
      }
    }
    // Draws every waiting run up to the last one that may write into `r`.
    void settle_area(const platform::Rect& r) {
      size_t last = queue.size();
      while (last > head && queue[last - 1].reach.intersect(r).empty()) --last;
      run_queue(last);
    }
    // Copies the part of a strip from the rows above it.
    void copy_part(const Strip& st, const platform::Rect& part) {
      if (part.empty()) return;
      platform::Rect from = part.offset(0, -st.from_above);
      settle_area(from);
      gdi::Surface& rows = *scratch[1].rows;
      for (int y = part.top; y < part.bottom; ++y)
        std::memmove(rows.row(y) + part.left, rows.row(y - st.from_above) + part.left,
                     sizeof(gdi::Pixel) * static_cast<size_t>(part.width()));
    }
    void copy_strip(Strip& st) {
      copy_part(st, st.to);
      st = {};
    }
    // The pieces of `a` outside `b`.
    static void subtract(const platform::Rect& a, const platform::Rect& b, std::vector<platform::Rect>& out) {
      platform::Rect i = a.intersect(b);
      if (i.empty()) {
        if (!a.empty()) out.push_back(a);
        return;
      }
      if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
      if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
      if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
      if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
    }
    // A run of text comes: the strip waiting for it is copied only where the run's cells
    // do not cover it; the run waits.
    void add(const Waiting& w) {
      if (!strip.to.empty()) {
        std::vector<platform::Rect> parts{strip.to}, next;
        for (const platform::Rect& c : w.cells) {
          next.clear();
          for (const platform::Rect& part : parts) subtract(part, c, next);
          parts.swap(next);
        }
        for (const platform::Rect& part : parts) copy_part(strip, part);
        strip = {};
      }
      queue.push_back(w);
      queue.back().run.chars = nullptr;
    }
  };

  // A run as it would be drawn in the backing image's scratch rows now: where its pixels
  // may go and which it surely paints. False for a font that is not upright.
  bool describe(const CellRun& run, Batch::Waiting& w) {
    const Scratch& img = batch_.scratch[1];
    w.run = run;
    w.run.y += batch_.offset;
    w.text.assign(reinterpret_cast<const char*>(run.chars), static_cast<size_t>(run.count));
    w.clip = {0, batch_.offset, img.width, batch_.offset + img.height};
    w.reach = {};
    w.fonts = fonts_of(run);
    int texts[2] = {run.pad_font, run.font};
    for (int k = 0; k < 2; ++k) {
      w.cells[k] = {};
      if (texts[k] < 0) continue;
      const auto& f = k == 0 ? w.fonts.pad : w.fonts.text;
      if (!f || f->escapement() != 0) return false;
      const platform::font::Metrics& m = f->metrics();
      int along = 0;
      platform::Rect reach;
      for (unsigned char ch : w.text) {
        const platform::font::Glyph& g = f->glyph(k == 0 ? uint8_t{' '} : ch);
        int gx = w.run.x + along + g.left, gy = w.run.y + m.ascent + g.top;
        if (g.width > 0 && g.height > 0) reach = reach.unite({gx, gy, gx + g.width, gy + g.height});
        along += g.advance;
      }
      platform::Rect cells{w.run.x, w.run.y, w.run.x + along, w.run.y + m.height};
      if (along > 0 && m.height > 0) reach = reach.unite(cells);
      w.cells[k] = cells.intersect(w.clip);
      w.reach = w.reach.unite(reach.intersect(w.clip));
    }
    return true;
  }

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
           area[1].height() == h && pixels > 0 && 2 * pixels <= client.height();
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
  // A batch still open is settled: its surfaces are alive (they would have settled it when
  // they went), and settling needs neither contexts nor the handle table, which may be
  // gone at the end of the process (the fonts are held, their glyphs made when the runs
  // came).
  ~WindowDevice() override { batch_.end(); }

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

  // A run drawn in scratch rows, as draw_run draws it on a context, without one (a context
  // would take a handle, and handles are numbers programs see).
  // The fonts are those of the grid fonts' stock objects, looked up when the run came.
  void draw_run_on(gdi::Surface& rows, const platform::Rect& clip, const CellRun& run, const RunFonts& fonts) {
    std::string_view chars(reinterpret_cast<const char*>(run.chars), static_cast<size_t>(run.count));
    gdi::TextLook look{fonts.pad ? fonts.pad.get() : fonts.text.get(), foreground_of(run.attribute),
                       background_of(run.attribute), true};
    if (fonts.pad) {
      blanks_.assign(static_cast<size_t>(run.count), ' ');
      gdi::text_out_on(rows, clip, run.x, run.y, look, blanks_);
      look.font = fonts.text.get();
    }
    gdi::text_out_on(rows, clip, run.x, run.y, look, chars);
  }
  static RunFonts fonts_of(const CellRun& run) {
    RunFonts f;
    f.text = gdi::font_of(grid_font(run.font));
    if (run.pad_font >= 0) f.pad = gdi::font_of(grid_font(run.pad_font));
    return f;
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
