/*
 * Holds the single device that text output draws on, built on first use, and maps grid fonts to
 * stock fonts.
 */
#include "ui/text/text_device.h"

#include "ui/text/window_device.h"

namespace zintar::ui::text {
namespace {

std::unique_ptr<TextDevice> g_device;

}  // namespace

platform::font::StockFont grid_stock_font(int font) {
  using platform::font::StockFont;
  // Only the low two bits count: 2 and 3 both give the system font, and 5 reads as 1.
  switch (font & 3) {
    case 0: return StockFont::AnsiFixed;
    case 1: return StockFont::OemFixed;
    default: return StockFont::SystemFixed;
  }
}

TextDevice& device() {
  if (!g_device) g_device = make_window_device(main_window_link());
  return *g_device;
}

void set_device(std::unique_ptr<TextDevice> d) { g_device = std::move(d); }

}  // namespace zintar::ui::text
