// BMP files as the bitmap commands use them: loaded into a bitmap compatible with the
// display (or, during a print job, printed on the page), and a bitmap saved in the
// runtime's layout. Files are reached through the DOS file service, so names are DOS names.
#pragma once

#include <string_view>

#include "platform/base/handles.h"

namespace zintar::ui::bitmap {

// Where a picture goes on the page while a print job is open: the calling command's
// position and size in program units (-1 for the picture's own width or height).
struct PagePlacement {
  int x = 0, y = 0, w = -1, h = -1;
};

// Reads a BMP file. Returns a bitmap of the display's depth, or 0 on any failure (the file
// missing, damaged or of a kind not read). While a print job is open the picture is printed
// at `page` (times ten) and a placeholder bitmap of its size is returned instead. A picture
// read records its colours, width and height for the system variables.
platform::Handle load_bitmap_file(std::string_view dos_name, const PagePlacement& page);

// Writes a bitmap as a BMP file, with the bits per pixel of the bitmap (the display's
// depth). The old file is replaced only when the whole new one has been written and
// flushed; false when anything failed, with the old file untouched.
bool save_bitmap_file(std::string_view dos_name, platform::Handle bitmap);

}  // namespace zintar::ui::bitmap
