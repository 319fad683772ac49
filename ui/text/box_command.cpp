// TBOX row1,col1-row2,col2;style: a box of line-drawing characters of the OEM font on the
// grid, in the current colours, with a blank inside. The characters are drawn only; the
// grid's own characters stay as they are. The cursor goes to the first cell inside.
#include <map>
#include <string>
#include <utility>

#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "ui/text/grid.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_device.h"
#include "ui/text/text_state.h"
#include "ui/text/text_transcript.h"

namespace zintar::ui::text {
namespace {

// Code page 437 characters of one style.
struct BoxStyle {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr BoxStyle kSingle{218, 191, 192, 217, 196, 179};
constexpr BoxStyle kDoubleHorizontal{213, 184, 212, 190, 205, 179};
constexpr BoxStyle kDouble{201, 187, 200, 188, 205, 186};
constexpr BoxStyle kNone{' ', ' ', ' ', ' ', ' ', ' '};

const BoxStyle& style_of(int n) {
  switch (n) {
    case 1: return kDouble;
    case 2: return kDoubleHorizontal;
    case 3: return kNone;
    default: return kSingle;
  }
}

// Puts the characters in the order the box is built (corners, the horizontal lines, the
// vertical lines, the inside) and keeps the final character of each cell, so that the
// transcript shows each row of the box as one text.
class BoxPainter {
 public:
  void put(int column, int row, uint8_t ch) {
    put_cell(column, row, ch, kOemGridFont);
    const Grid& g = grid();
    int c = column < 1 ? 1 : (column > g.columns ? g.columns : column);
    int r = row < 1 ? 1 : (row > g.rows ? g.rows : row);
    cells_[{r, c}] = ch;
  }
  void report() const {
    std::string run;
    int row = 0, first = 0, next = 0;
    auto flush = [&] {
      if (!run.empty())
        report_text(row, first, reinterpret_cast<const uint8_t*>(run.data()), static_cast<int>(run.size()), kOemGridFont);
      run.clear();
    };
    for (const auto& [cell, ch] : cells_) {
      if (cell.first != row || cell.second != next) {
        flush();
        row = cell.first;
        first = cell.second;
      }
      run.push_back(static_cast<char>(ch));
      next = cell.second + 1;
    }
    flush();
  }

 private:
  std::map<std::pair<int, int>, uint8_t> cells_;  // (row, column) -> character
};

void cmd_tbox() {
  int row1 = core::read_int(',');
  int col1 = core::read_int('-');
  int row2 = core::read_int(',');
  int col2 = core::read_int(';');
  int style_number = core::read_int(' ');
  if (refused_during_print_job("TBOX")) return;
  // The window first, so that the box is checked against the grid as the window's
  // creation has fitted it to the screen.
  device().ensure_window();
  const Grid& g = grid();
  if (row1 < 0 || col1 < 0 || row2 > g.rows || col2 > g.columns) {
    core::runtime_error(222);
    return;
  }
  const BoxStyle& s = style_of(style_number);
  // A box lower or narrower than three cells is built the same way: the corners that
  // share a cell overwrite each other, and the lines and the inside are left out.
  BoxPainter box;
  box.put(col1, row1, s.top_left);
  box.put(col2, row1, s.top_right);
  box.put(col1, row2, s.bottom_left);
  box.put(col2, row2, s.bottom_right);
  for (int c = col1 + 1; c <= col2 - 1; ++c) {
    box.put(c, row1, s.horizontal);
    box.put(c, row2, s.horizontal);
  }
  for (int r = row1 + 1; r <= row2 - 1; ++r) {
    box.put(col1, r, s.vertical);
    box.put(col2, r, s.vertical);
  }
  for (int r = row1 + 1; r <= row2 - 1; ++r)
    for (int c = col1 + 1; c <= col2 - 1; ++c) box.put(c, r, ' ');
  box.report();
  goto_cell(col1 + 1, row1 + 1);
}

}  // namespace

void register_box_command() { core::register_command(cmd::TBOX, cmd_tbox); }

}  // namespace zintar::ui::text
