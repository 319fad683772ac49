// The bitmap unit's state: the memory bitmap with its context, and what the last picture
// read was (for the system variables of colours, width and height).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace zintar::ui::bitmap {

struct BitmapState {
  platform::Handle memory_dc = 0;      // the memory context, 0 before the first load
  platform::Handle memory_bitmap = 0;  // the bitmap selected into it
  platform::Handle memory_old = 0;     // what the context held when it was made
  int32_t last_colours = 0;            // 2 to the power of the last picture's bits per pixel
  int16_t last_width = 0;
  int16_t last_height = 0;
};

BitmapState& bitmap_state();

// Frees the memory bitmap and its context (before a new load and in the common ending).
void release_memory_bitmap();

}  // namespace zintar::ui::bitmap
