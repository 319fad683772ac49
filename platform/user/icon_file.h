// The icons of files: an icon file (.ICO) holds one icon of one or more images; a Windows
// executable or library (the 16-bit NE and the 32-bit PE format) holds as many icons as
// icon groups among its resources, each group listing its images, which are resources of
// their own. One reader walks these directories for counting and for taking an icon out.
//
// The reader trusts nothing in the file: every offset, count and size is checked against
// the bytes really there before it is used, so a damaged file gives no icon, never a read
// beyond its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintar::platform::user {

// One image of an icon as its directory entry describes it, with its bytes (a device-
// independent bitmap with its mask, or a PNG picture), which lie inside the file.
struct IconImageEntry {
  int width = 0;   // pixels; an entry of 0 means 256
  int height = 0;
  int bits = 0;    // bits per pixel as far as the entry or the image's header tells, else 0
  std::string_view data;
};

// How many icons a file holds: 1 for an icon file with at least one image, the number of
// icon groups of an executable, 0 for anything else or a damaged file.
int icon_group_count(std::string_view file);

// The images of icon `index` (0-based, below the count): false when there is no such icon,
// or when its directory or the bytes of any of its images do not lie in the file (a damaged
// icon is not drawn from what is left of it).
bool icon_group_images(std::string_view file, int index, std::vector<IconImageEntry>& images);

// The image the icon is drawn from: the one closest to 32 x 32 pixels, then to 16 colours
// (4 bits; fewer colours before more). -1 for an empty list.
int choose_icon_image(const std::vector<IconImageEntry>& images);

// Reads a file through the DOS layer (a DOS name, drive mappings applied) for the icon
// readers: at most the first 16 MB, where the resources of any executable of the time lie.
// False when it cannot be opened or read.
bool read_icon_source(const std::string& dos_name, std::string& bytes);

}  // namespace zintar::platform::user
