// What text output needs of the main window, in one small interface: the window's creation,
// drawing runs of grid cells and free text on both drawing targets (the window and its
// backing image), scrolling both, the beep, the caret, the key queue, and the contexts'
// colours and user font. The grid and the commands never touch the window system directly,
// so they run the same over the main window and over the recording device of tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/font/font.h"
#include "ui/text/colours.h"

namespace zintar::ui::text {

// The four grid fonts: 0 ANSI fixed, 1 OEM fixed (the box characters), 2 and 3 system fixed.
constexpr int kGridFonts = 4;
constexpr int kOemGridFont = 1;
platform::font::StockFont grid_stock_font(int font);

// A run of cells of one grid row as it is drawn: the characters, in grid font `font`, in
// the colours of `attribute` (low nibble text, high nibble background), opaque, with the top
// left corner of the first cell at pixel (x, y). When `pad_font` is 0..3, as many blanks in
// that font are drawn first at the same place, so that the background fills the full cell
// height even when `font` is lower.
struct CellRun {
  int x = 0;
  int y = 0;
  const uint8_t* chars = nullptr;
  int count = 0;
  int font = 2;
  uint8_t attribute = 0xF0;
  int pad_font = -1;
};

class TextDevice {
 public:
  virtual ~TextDevice() = default;

  // ---- The main window ----
  // EnsureWindow: creates the main window if it does not exist yet. Its creation allocates
  // the grid (window_created in text_output.h).
  virtual void ensure_window() = 0;
  virtual bool window_exists() const = 0;

  // ---- Grid cells ----
  // The text metrics of a grid font as the screen context reports them.
  virtual platform::font::Metrics grid_font_metrics(int font) = 0;
  // Draws a run on both targets and leaves the contexts' text colour, background colour
  // and opaque mode set from the attribute.
  virtual void draw_cells(const CellRun& run) = 0;
  // Moves the client area and the backing image up by `pixels` and shows the result at once.
  virtual void scroll_up(int pixels) = 0;
  virtual void beep() = 0;

  // ---- Caret and keys ----
  virtual bool has_focus() const = 0;
  // A solid bar at client pixel (x, y) of that size; hidden again by hide_caret.
  virtual void show_caret(int x, int y, int width, int height) = 0;
  virtual void hide_caret() = 0;
  // True when a character is waiting in the key queue (no message is handled).
  virtual bool key_queued() const = 0;
  // Waits until a character is queued, polling the key-queue wait predicate (which handles
  // the waiting messages first); scripted input arrives while it blocks.
  virtual void wait_for_key() = 0;
  // Takes the first queued character; 0 when the queue is empty.
  virtual uint8_t take_key() = 0;

  // ---- The drawing contexts ----
  // The colours of an attribute as the contexts' text and background colours, opaque.
  virtual void set_grid_colours(uint8_t attribute) = 0;
  // The colours of free text; transparent: the background is left as it is.
  virtual void set_text_colours(ColorRef text, ColorRef background, bool transparent) = 0;
  // Fills both targets completely: with the white stock brush when `colour` is null, else
  // with a new solid brush of that colour, which becomes the fill brush of later shapes.
  // The window is then invalidated without erasing and updated.
  virtual void clear_window(const ColorRef* colour) = 0;
  // Invalidates the whole window without erasing; it repaints from the backing image at
  // the next message pump.
  virtual void invalidate() = 0;
  // Replaces the user font of both contexts by a new font made from the request.
  virtual void select_user_font(const platform::font::FontRequest& request) = 0;
  // Writes a text at a logical position with the contexts' font and colours; `once`: on
  // the first target only (a print job, whose two targets are the same printer context).
  virtual void free_text(int x, int y, std::string_view text, bool once) = 0;
};

// The device text output draws on: the window device over the main-window unit unless
// another one is installed.
TextDevice& device();
// Installs a device (tests install a recording one; nullptr goes back to the window's).
void set_device(std::unique_ptr<TextDevice> d);

}  // namespace zintar::ui::text
