// The bitmap commands and the raster modes they take.
#pragma once

#include <cstdint>

namespace zintar::ui::bitmap {

// The raster operation of a raster mode: 0 copy, 1 AND, 2 OR, 3 XOR, 4 invert the
// destination; any other value copies.
uint32_t raster_operation(int mode);

void register_bitmap_commands();

}  // namespace zintar::ui::bitmap
