// A text device that keeps what text output asked of the window instead of drawing it: a
// picture of the screen in grid cells (character, colours and font of the last drawing of
// each cell), the scrolls, beeps and caret, the contexts' colours and user font, the free
// texts and clears, for unit tests of the grid and the commands. Keys come from push_keys
// and, when the queue runs dry during a wait, from the idle source.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/text/text_device.h"

namespace zintar::ui::text {

class RecordingDevice : public TextDevice {
 public:
  struct Cell {
    uint8_t ch = ' ';
    ColorRef text = platform::gdi::kBlack;
    ColorRef background = platform::gdi::kWhite;
    uint8_t font = 2;
  };
  struct FreeText {
    int x = 0;
    int y = 0;
    std::string text;
    bool once = false;
    ColorRef colour = 0;
    ColorRef background = 0;
    bool transparent = false;
    std::optional<platform::font::FontRequest> font;
  };
  // Called while a wait finds the key queue empty: pushes keys, or returns false when no key
  // will ever come.
  using IdleSource = std::function<bool(RecordingDevice&)>;

  RecordingDevice(int screen_width, int screen_height);

  // ---- TextDevice ----
  void ensure_window() override;
  bool window_exists() const override { return exists_; }
  platform::font::Metrics grid_font_metrics(int font) override;
  void draw_cells(const CellRun& run) override;
  void scroll_up(int pixels) override;
  void beep() override { ++beeps; }
  bool has_focus() const override { return focus; }
  void show_caret(int x, int y, int width, int height) override;
  void hide_caret() override { caret_visible = false; }
  bool key_queued() const override { return !keys_.empty(); }
  void wait_for_key() override;
  uint8_t take_key() override;
  void set_grid_colours(uint8_t attribute) override;
  void set_text_colours(ColorRef text, ColorRef background, bool transparent) override;
  void clear_window(const ColorRef* colour) override;
  void invalidate() override { ++invalidations; }
  void select_user_font(const platform::font::FontRequest& request) override;
  void free_text(int x, int y, std::string_view text, bool once) override;

  // ---- For the tests and the runs that use it ----
  // Destroys the window as the window system would (the grid is freed).
  void destroy_window();
  // Appends characters to the key queue (at most 64 are held, as in the window's queue).
  void push_keys(std::string_view cp1252);
  void set_idle_source(IdleSource s) { idle_ = std::move(s); }
  // The picture: cells of 8 x 15 pixels, as many as fit on the screen.
  int picture_columns() const { return columns_; }
  int picture_rows() const { return rows_; }
  const Cell& cell(int column, int row) const { return picture_[static_cast<size_t>(row) * columns_ + column]; }
  // A row of the picture in Windows-1252 / code page 437 bytes as stored, blanks kept.
  std::string picture_row(int row) const;

  // The last run drawn, with its characters.
  struct Draw {
    int x = 0, y = 0, font = 0, pad_font = -1;
    uint8_t attribute = 0;
    std::string chars;
  };
  Draw last_draw;
  int draws = 0;
  int scrolled_pixels = 0;
  int scrolls = 0;
  int beeps = 0;
  int invalidations = 0;
  bool focus = true;
  // Metrics a grid font reports instead of its stock font's, for fonts of other sizes.
  std::optional<platform::font::Metrics> font_metrics[kGridFonts];
  bool caret_visible = false;
  int caret_x = 0, caret_y = 0, caret_width = 0, caret_height = 0;
  int carets_shown = 0;
  // The contexts' state.
  ColorRef text_colour = platform::gdi::kBlack;
  ColorRef background_colour = platform::gdi::kWhite;
  bool transparent = false;
  std::optional<platform::font::FontRequest> user_font;
  std::vector<std::optional<ColorRef>> clears;  // nullopt: white stock brush
  std::vector<FreeText> free_texts;

 private:
  int screen_width_;
  int screen_height_;
  int columns_;
  int rows_;
  bool exists_ = false;
  bool destroyed_ = false;
  std::vector<Cell> picture_;
  std::deque<uint8_t> keys_;
  IdleSource idle_;
};

}  // namespace zintar::ui::text
