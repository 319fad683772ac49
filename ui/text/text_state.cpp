#include "ui/text/text_state.h"

namespace zintar::ui::text {

TextState g_text;

Grid& grid() { return g_text.grid; }

void reset_text_state() {
  g_text = TextState();
  // No buffer yet: the start size is its own layout.
  g_text.layout_columns = g_text.grid.columns;
  g_text.layout_rows = g_text.grid.rows;
}

}  // namespace zintar::ui::text
