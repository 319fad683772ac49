/*
 * Turns a four-bit colour index into a colour from a fixed table.
 */
#include "ui/text/colours.h"

namespace zintar::ui::text {
namespace {

using platform::gdi::rgb;

constexpr ColorRef kGridColours[16] = {
    rgb(0, 0, 0),       rgb(0, 0, 136),     rgb(0, 136, 0),   rgb(0, 136, 136),
    rgb(136, 0, 0),     rgb(136, 0, 136),   rgb(136, 136, 0), rgb(204, 204, 204),
    rgb(68, 68, 68),    rgb(0, 0, 255),     rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0), rgb(255, 255, 255),
};

}  // namespace

// The mask keeps any index inside the table: 16 gives entry 0, -1 entry 15.
ColorRef grid_colour(int index) { return kGridColours[index & 15]; }

}  // namespace zintar::ui::text
