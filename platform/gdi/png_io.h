// PNG files of surfaces: screenshots are written as 8-bit RGB, and reference pictures are
// read back for comparison.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace zintar::platform::gdi {

bool write_png(const std::string& path, const Surface& s, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG (alpha ignored); false when the file is not one.
bool read_png(const std::string& path, Surface& out, std::string* error = nullptr);

}  // namespace zintar::platform::gdi
