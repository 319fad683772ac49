// Icons drawn from their pixel tables: each opaque pixel in its colour of the standard 16,
// the transparent ones leaving what is below.
#pragma once

#include "platform/base/handles.h"
#include "platform/user/resource_templates.h"

namespace zintar::platform::user {

// False when the context cannot be drawn on; nothing is drawn then.
bool draw_icon(Handle dc, int x, int y, const IconTemplate& icon);

// Icon handles: an icon object stands for one picture of a table that outlives it.
Handle create_icon(const IconTemplate* icon);  // 0 for no picture
const IconTemplate* icon_picture(Handle icon);  // nullptr for a handle that is no icon
void destroy_icon(Handle icon);

// The system's predefined icons (numbers 32512 to 32516) as the runtime carries them;
// message boxes draw theirs from this table once it is given.
void set_system_icons(const IconTemplate* icons, int count);
const IconTemplate* system_icon(int id);

}  // namespace zintar::platform::user
