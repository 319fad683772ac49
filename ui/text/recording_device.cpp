/*
 * Acts as a text device that draws into memory: drawing calls update counters, the last run and a
 * picture made of cells, which can be inspected afterwards. ensure_window and destroy_window pass
 * the window's life on to the grid, which sets up or drops its buffers. Keys enter through
 * push_keys and leave through take_key. The colour fields are shared: grid drawing and
 * set_text_colours overwrite each other's values, and free_text records whatever was set last.
 */
#include "ui/text/recording_device.h"

#include "core/services.h"
#include "ui/text/text_output.h"

namespace zintar::ui::text {
namespace {

constexpr size_t kKeyQueue = 64;

}  // namespace

RecordingDevice::RecordingDevice(int screen_width, int screen_height)
    : screen_width_(screen_width),
      screen_height_(screen_height),
      columns_(screen_width / kCellWidth > 0 ? screen_width / kCellWidth : 1),
      rows_(screen_height / kCellHeight > 0 ? screen_height / kCellHeight : 1),
      picture_(static_cast<size_t>(columns_) * rows_) {}

void RecordingDevice::ensure_window() {
  // A destroyed window is not made again: the run is about to end.
  if (exists_ || destroyed_) return;
  // Marked before the call, because window_created comes back to this device for colours and font
  // metrics.
  exists_ = true;
  window_created(screen_width_, screen_height_);
}

void RecordingDevice::destroy_window() {
  if (!exists_) return;
  exists_ = false;
  destroyed_ = true;
  caret_visible = false;
  window_destroyed();
}

platform::font::Metrics RecordingDevice::grid_font_metrics(int font) {
  if (font_metrics[font & 3]) return *font_metrics[font & 3];
  return platform::font::stock_font(grid_stock_font(font))->metrics();
}

void RecordingDevice::draw_cells(const CellRun& run) {
  ++draws;
  last_draw = {run.x, run.y, run.font, run.pad_font, run.attribute,
               std::string(reinterpret_cast<const char*>(run.chars), static_cast<size_t>(run.count))};
  text_colour = foreground_of(run.attribute);
  background_colour = background_of(run.attribute);
  transparent = false;
  // Rounding down means that put_cell's repeat, one pixel below a row's top, lands in the same row
  // again.
  int row = run.y / kCellHeight;
  if (row < 0 || row >= rows_) return;
  for (int k = 0; k < run.count; ++k) {
    int column = run.x / kCellWidth + k;
    if (column < 0 || column >= columns_) continue;
    Cell& c = picture_[static_cast<size_t>(row) * columns_ + column];
    c.ch = run.chars[k];
    c.text = text_colour;
    c.background = background_colour;
    c.font = static_cast<uint8_t>(run.font);
  }
}

void RecordingDevice::scroll_up(int pixels) {
  ++scrolls;
  scrolled_pixels += pixels;
  // A scroll of less than one cell height is counted but moves no rows.
  int by = pixels / kCellHeight;
  if (by <= 0) return;
  Cell blank;
  // Going down from the top, each row is read before it is overwritten: with by = 1, row 0 takes
  // row 1, and the last row becomes blank.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      picture_[static_cast<size_t>(r) * columns_ + c] =
          r + by < rows_ ? picture_[static_cast<size_t>(r + by) * columns_ + c] : blank;
}

void RecordingDevice::show_caret(int x, int y, int width, int height) {
  caret_visible = true;
  caret_x = x;
  caret_y = y;
  caret_width = width;
  caret_height = height;
  ++carets_shown;
}

void RecordingDevice::wait_for_key() {
  for (;;) {
    // The queue is checked after the pump, so keys queued by it count. The idle callback is asked
    // only while the queue is empty; true means another round.
    if (core::g_services.pump) core::g_services.pump();
    if (!keys_.empty()) return;
    if (!idle_ || !idle_(*this)) return;  // nothing will come: take_key ends the line
  }
}

uint8_t RecordingDevice::take_key() {
  if (keys_.empty()) return 13;  // a wait that nothing can answer ends the line
  uint8_t c = keys_.front();
  keys_.pop_front();
  return c;
}

// Keys that would make the queue longer than 64 are dropped.
void RecordingDevice::push_keys(std::string_view cp1252) {
  for (char c : cp1252)
    if (keys_.size() < kKeyQueue) keys_.push_back(static_cast<uint8_t>(c));
}

void RecordingDevice::set_grid_colours(uint8_t attribute) {
  text_colour = foreground_of(attribute);
  background_colour = background_of(attribute);
  transparent = false;
}

void RecordingDevice::set_text_colours(ColorRef text, ColorRef background, bool transparent_mode) {
  text_colour = text;
  background_colour = background;
  transparent = transparent_mode;
}

void RecordingDevice::clear_window(const ColorRef* colour) {
  if (colour) clears.emplace_back(*colour);
  else clears.emplace_back(std::nullopt);
  Cell blank;
  blank.background = colour ? *colour : platform::gdi::kWhite;
  for (Cell& c : picture_) c = blank;
  ++invalidations;
}

void RecordingDevice::select_user_font(const platform::font::FontRequest& request) { user_font = request; }

void RecordingDevice::free_text(int x, int y, std::string_view text, bool once) {
  // Copies the text and the current state, so later colour or font changes leave earlier entries
  // alone.
  free_texts.push_back({x, y, std::string(text), once, text_colour, background_colour, transparent, user_font});
}

std::string RecordingDevice::picture_row(int row) const {
  std::string s;
  for (int c = 0; c < columns_; ++c) s.push_back(static_cast<char>(cell(c, row).ch));
  return s;
}

}  // namespace zintar::ui::text
