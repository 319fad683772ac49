#include "ui/text/grid.h"

#include <algorithm>
#include <cstring>

#include "ui/text/text_device.h"
#include "ui/text/text_output.h"
#include "ui/text/text_state.h"
#include "ui/text/text_transcript.h"

namespace zintar::ui::text {
namespace {


constexpr uint8_t kBlank = ' ';

bool has_buffer(const Grid& g) { return !g.buffer.empty(); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Offset of a cell of the grid in the buffers.
int cell_index(const Grid& g, int row, int column) {
  int buffer_row = row + g.first_row;
  if (buffer_row >= g.rows) buffer_row -= g.rows;
  return buffer_row * g.columns + column;
}

// The cells of the cursor row that a write has changed but not drawn yet: [left, right) is
// drawn, [left, written) is what the write itself stored (the transcript shows that part;
// after a scroll the whole new row is drawn, blanks included).
struct Pending {
  int left;
  int right;
  int written;
};

// ShowRun: draws cells left..right-1 of the cursor row from the buffer.
void show_run(const Pending& p) {
  Grid& g = grid();
  if (p.left >= p.right) return;
  int at = cell_index(g, g.cursor_row, p.left);
  CellRun run;
  run.x = p.left * g.cell_width;
  run.y = g.cursor_row * g.cell_height;
  run.chars = &g.buffer[at];
  run.count = p.right - p.left;
  run.font = g.grid_font;
  run.attribute = g.attribute;
  // A lower font than the one the cell height comes from leaves a strip of the cell
  // undrawn: blanks in the tallest font fill the whole cell with the background first.
  run.pad_font = g.grid_font != g.tallest_font ? g.tallest_font : -1;
  device().draw_cells(run);
  std::memset(&g_text.cell_fonts[at], g.grid_font, static_cast<size_t>(run.count));
  report_text(g.cursor_row + 1, p.left + 1, run.chars, p.written - p.left, g.grid_font);
}

// NewLine with the pending run.
void new_line(Pending& p) {
  Grid& g = grid();
  show_run(p);
  p = {0, 0, 0};
  g.cursor_column = 0;
  ++g.cursor_row;
  if (g.cursor_row < g.rows) return;
  g.cursor_row = static_cast<int16_t>(g.rows - 1);
  // The next ShowRun draws the whole new last row in the current colours.
  p.right = g.columns;
  ++g.first_row;
  if (g.first_row >= g.rows) g.first_row = 0;
  int at = cell_index(g, g.rows - 1, 0);
  std::memset(&g.buffer[at], kBlank, static_cast<size_t>(g.columns));
  device().scroll_up(g.cell_height);
}

uint8_t read_key() {
  TextDevice& d = device();
  if (!d.key_queued()) {
    Grid& g = grid();
    // The caret is taken away again only if it was shown, even when the focus changed
    // during the wait.
    bool caret = d.has_focus();
    if (caret)
      d.show_caret(g.cursor_column * g.cell_width, g.cursor_row * g.cell_height + g.cell_ascent, g.cell_width, 2);
    d.wait_for_key();
    if (caret) d.hide_caret();
  }
  return d.take_key();
}

}  // namespace

void write_text(const uint8_t* p, int n) {
  device().ensure_window();
  Grid& g = grid();
  if (!has_buffer(g)) return;
  Pending run{g.cursor_column, g.cursor_column, g.cursor_column};
  for (int k = 0; k < n; ++k) {
    uint8_t ch = p[k];
    switch (ch) {
      case 10:
        new_line(run);
        break;
      case 13:
        break;
      case 8:
        if (g.cursor_column > 0) {
          --g.cursor_column;
          g.buffer[cell_index(g, g.cursor_row, g.cursor_column)] = kBlank;
          run.left = std::min<int>(run.left, g.cursor_column);
          run.written = std::max<int>(run.written, g.cursor_column + 1);
        }
        break;
      case 7:
        // The characters before the bell are on the screen when it sounds.
        show_run(run);
        run = {g.cursor_column, g.cursor_column, g.cursor_column};
        device().beep();
        break;
      default:
        g.buffer[cell_index(g, g.cursor_row, g.cursor_column)] = ch;
        ++g.cursor_column;
        run.right = std::max<int>(run.right, g.cursor_column);
        run.written = std::max<int>(run.written, g.cursor_column);
        if (g.cursor_column >= g.columns) new_line(run);
        break;
    }
  }
  show_run(run);
  goto_cell(g.cursor_column + 1, g.cursor_row + 1);
}

void goto_cell(int column, int row) {
  Grid& g = grid();
  g.cursor_column = static_cast<int16_t>(clamp(column - 1, 0, g.columns - 1));
  g.cursor_row = static_cast<int16_t>(clamp(row - 1, 0, g.rows - 1));
}

void clear_grid() {
  device().ensure_window();
  Grid& g = grid();
  if (has_buffer(g)) {
    size_t n = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
    std::memset(g.buffer.data(), kBlank, n);
  }
  g.cursor_column = 0;
  g.cursor_row = 0;
}

int read_line(uint8_t* buffer, int size) {
  // Keys reach the key queue only through the window: without one the wait would never end.
  device().ensure_window();
  int count = 0;
  for (;;) {
    uint8_t ch = read_key();
    if (ch == 13) break;
    if (ch == 8) {
      if (count > 0) {
        --count;
        write_text(&ch, 1);
      }
    } else if (ch >= 32 && count < size - 2) {
      buffer[count++] = ch;
      write_text(&ch, 1);
    }
  }
  buffer[count] = 13;
  buffer[count + 1] = 10;
  return count + 2;
}

void put_cell(int column, int row, uint8_t ch, int font) {
  device().ensure_window();
  Grid& g = grid();
  if (!has_buffer(g)) return;
  int c = clamp(column, 1, g.columns) - 1;
  int r = clamp(row, 1, g.rows) - 1;
  uint8_t saved = g.grid_font;
  g.grid_font = static_cast<uint8_t>(font);
  CellRun run;
  run.x = c * g.cell_width;
  run.y = r * g.cell_height;
  run.chars = &ch;
  run.count = 1;
  run.font = font;
  run.attribute = g.attribute;
  device().draw_cells(run);
  // Drawn again one pixel lower, so that the lines of neighbouring box cells join.
  run.y += 1;
  device().draw_cells(run);
  g.grid_font = saved;
}

std::string row_dump(int row) {
  const Grid& g = grid();
  if (!has_buffer(g) || row < 0 || row >= g.rows) return {};
  int at = cell_index(g, row, 0);
  int n = g.columns;
  while (n > 0 && g.buffer[at + n - 1] == kBlank) --n;
  return cells_to_utf8(&g.buffer[at], &g_text.cell_fonts[at], n);
}

// ---- The grid's size and what the main window tells it ----

namespace {

constexpr int kMaxCells = 32767;

// Keeps the grid within its buffers and lays the rows out anew for a changed size: grid row
// r stays row r as far as it still fits (so the buffer matches what the window shows), each
// cut or filled with blanks.
void fit(Grid& g) {
  bool buffered = has_buffer(g);
  int columns = clamp(g.columns, 1, buffered ? g.capacity_columns : kMaxCells);
  int rows = clamp(g.rows, 1, buffered ? g.capacity_rows : kMaxCells);
  if (buffered && g_text.layout_columns > 0 && (columns != g_text.layout_columns || rows != g_text.layout_rows)) {
    int old_columns = g_text.layout_columns, old_rows = g_text.layout_rows;
    std::vector<uint8_t> chars(g.buffer.size(), kBlank);
    std::vector<uint8_t> fonts(g.buffer.size(), g.grid_font);
    int keep_rows = std::min(rows, old_rows);
    int keep_columns = std::min(columns, old_columns);
    for (int r = 0; r < keep_rows; ++r) {
      size_t from = static_cast<size_t>((r + g.first_row) % old_rows) * old_columns;
      size_t to = static_cast<size_t>(r) * columns;
      std::memcpy(&chars[to], &g.buffer[from], static_cast<size_t>(keep_columns));
      std::memcpy(&fonts[to], &g_text.cell_fonts[from], static_cast<size_t>(keep_columns));
    }
    g.buffer.swap(chars);
    g_text.cell_fonts.swap(fonts);
    g.first_row = 0;
  }
  g.columns = static_cast<int16_t>(columns);
  g.rows = static_cast<int16_t>(rows);
  g_text.layout_columns = g.columns;
  g_text.layout_rows = g.rows;
  g.cursor_column = static_cast<int16_t>(clamp(g.cursor_column, 0, columns - 1));
  g.cursor_row = static_cast<int16_t>(clamp(g.cursor_row, 0, rows - 1));
}

}  // namespace

void window_created(int screen_width, int screen_height) {
  Grid& g = grid();
  g.capacity_columns = static_cast<int16_t>(clamp(screen_width / kCellWidth, 1, kMaxCells));
  g.capacity_rows = static_cast<int16_t>(clamp(screen_height / kCellHeight, 1, kMaxCells));
  g.buffer.assign(static_cast<size_t>(g.capacity_columns) * static_cast<size_t>(g.capacity_rows), kBlank);
  g_text.cell_fonts.assign(g.buffer.size(), g.grid_font);
  g.first_row = 0;
  // A layout of 0 x 0: the buffer is new, no rows move into it.
  g_text.layout_columns = g_text.layout_rows = 0;
  fit(g);
  g_text.rows_at_destroy.clear();
  measure_fonts();
}

void window_sized(int width, int height) { set_grid_size(width / kCellWidth, height / kCellHeight); }

void window_destroyed() {
  Grid& g = grid();
  if (has_buffer(g)) {
    g_text.rows_at_destroy.clear();
    for (int r = 0; r < g.rows; ++r) g_text.rows_at_destroy.push_back(row_dump(r));
  }
  g_text.cell_fonts = {};
  g_text.layout_columns = g_text.layout_rows = 0;
  g.first_row = 0;
  g.buffer = {};
  g.cursor_column = g.cursor_row = 0;
}

void measure_fonts() {
  Grid& g = grid();
  TextDevice& d = device();
  d.set_grid_colours(g.attribute);
  int width = 1, height = 1, ascent = 0;
  int last = g.tallest_font;  // the loop's end is fixed when it starts
  for (int i = 1; i <= last; ++i) {
    platform::font::Metrics m = d.grid_font_metrics(i);
    width = std::max(width, m.max_char_width);
    // The cell is two pixels lower than the font's line spacing.
    if (m.height + m.external_leading > height) {
      height = std::max(1, m.height + m.external_leading - 2);
      g.tallest_font = static_cast<uint8_t>(i);
    }
    ascent = std::max(ascent, m.ascent);
  }
  g.cell_width = static_cast<int16_t>(width);
  g.cell_height = static_cast<int16_t>(height);
  g.cell_ascent = static_cast<int16_t>(ascent);
}

void set_grid_size(int columns, int rows) {
  Grid& g = grid();
  g.columns = static_cast<int16_t>(clamp(columns, -kMaxCells, kMaxCells));
  g.rows = static_cast<int16_t>(clamp(rows, -kMaxCells, kMaxCells));
  fit(g);
}

int grid_columns() { return grid().columns; }
int grid_rows() { return grid().rows; }

}  // namespace zintar::ui::text
