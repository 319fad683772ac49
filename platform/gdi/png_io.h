// PNG files of surfaces: screenshots are written as 8-bit RGB, and reference pictures are
// read back for comparison. PNG pictures inside other files (icon images) are decoded from
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"

namespace zintar::platform::gdi {

bool write_png(const std::string& path, const Surface& s, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG (alpha ignored); false when the file is not one.
bool read_png(const std::string& path, Surface& out, std::string* error = nullptr);

// Decodes PNG bytes held in memory into 8-bit RGBA, four bytes a pixel, top row first. The
// decoder reads only the given bytes; a picture wider or higher than `max_side` is refused
// before its pixels are allocated. False for bytes that are not a whole PNG picture.
bool decode_png_rgba(const uint8_t* data, size_t size, int max_side, int& width, int& height,
                     std::vector<uint8_t>& rgba);

}  // namespace zintar::platform::gdi
