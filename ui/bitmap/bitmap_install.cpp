// Start-up of the bitmap unit: its commands, the system variables of the last picture read,
// and the release of the memory bitmap in the common ending.
#include "core/api.h"
#include "core/services.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "ui/bitmap/bitmap_commands.h"
#include "ui/bitmap/bitmap_state.h"
#include "ui/units.h"

namespace zintar::ui::bitmap {

namespace {

void reset_for_run() {
  release_memory_bitmap();
  bitmap_state() = BitmapState{};
}
void release(bool) { release_memory_bitmap(); }

void last_colours() { core::set_long_register(bitmap_state().last_colours); }
void last_width() { core::set_int_result(bitmap_state().last_width); }
void last_height() { core::set_int_result(bitmap_state().last_height); }

}  // namespace

void install_bitmaps() {
  register_bitmap_commands();
  functions::register_sysvar(sv::BMPCOLORS, last_colours);
  functions::register_sysvar(sv::BMPW, last_width);
  functions::register_sysvar(sv::BMPH, last_height);
  core::add_run_start_hook(&reset_for_run);
  core::add_ending_hook(core::EndPhase::ReleaseDrawing, &release);
}

}  // namespace zintar::ui::bitmap
