#include "ui/text/text_device.h"

#include "core/services.h"
#include "platform/host/session.h"
#include "ui/text/recording_device.h"

namespace zintar::ui::text {
namespace {

std::unique_ptr<TextDevice> g_device;

}  // namespace

platform::font::StockFont grid_stock_font(int font) {
  using platform::font::StockFont;
  switch (font & 3) {
    case 0: return StockFont::AnsiFixed;
    case 1: return StockFont::OemFixed;
    default: return StockFont::SystemFixed;
  }
}

TextDevice& device() {
  if (!g_device) {
    const platform::Options& o = platform::session().options;
    auto d = std::make_unique<RecordingDevice>(o.screen_width, o.screen_height);
    d->set_idle_source(scripted_keys);
    g_device = std::move(d);
  }
  return *g_device;
}

void set_device(std::unique_ptr<TextDevice> d) { g_device = std::move(d); }

void install_default_device() {
  core::add_ending_hook(core::EndPhase::DestroyWindow, [](bool) {
    if (auto* d = dynamic_cast<RecordingDevice*>(g_device.get())) d->destroy_window();
  });
}

}  // namespace zintar::ui::text
