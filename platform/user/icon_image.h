// Icon images taken out of files, decoded into pixels to draw: a device-independent bitmap
// of 1, 4 or 8 bits with its colour table, or of 24 or 32 bits, followed by its mask of one
// bit a pixel; or a PNG picture. Where the mask is set, a black pixel leaves what is below
// and a coloured one inverts it by its colour, as icons are drawn; a 32-bit picture with an
// alpha channel is opaque where its alpha is at least half, and leaves the rest.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/handles.h"

namespace zintar::platform::user {

constexpr int kMaxIconSide = 256;

struct IconImage {
  enum Mode : uint8_t { Transparent, Opaque, Invert };
  int width = 0;
  int height = 0;
  std::vector<uint32_t> colour;  // 0x00RRGGBB, width x height, top row first
  std::vector<Mode> mode;        // what each pixel does
};

// Decodes an image's bytes. False for anything that is not a whole image of these kinds or
// is larger than kMaxIconSide on a side; nothing outside `data` is read.
bool decode_icon_image(std::string_view data, IconImage& out);

// Icon `index` of an icon file or executable (its bytes): the image closest to 32 x 32 in
// 16 colours, decoded. False when the file has no such icon or the icon is damaged.
bool extract_icon(std::string_view file, int index, IconImage& out);

// Draws the image with its top-left corner at x, y. False when the context cannot be drawn
// on; nothing is drawn then.
bool draw_icon_image(Handle dc, int x, int y, const IconImage& image);

}  // namespace zintar::platform::user
