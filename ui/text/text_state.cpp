#include "ui/text/text_state.h"

namespace zintar::ui::text {

TextState g_text;

void reset_text_state() {
  g_text = TextState();
  window::main_window_state().grid = window::TextGrid();
}

}  // namespace zintar::ui::text
