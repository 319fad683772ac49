// The program's drawing objects as the other units see them: the fill brush both drawing
// targets paint with, replaced and released through these calls only.
#pragma once

#include "platform/base/handles.h"

namespace zintar::ui::graphics {

// Makes `brush` the fill brush of both drawing targets, deleting the fill brush that the
// program made before (the contexts' default brush is never deleted). The clear command
// uses it too.
void replace_fill_brush(platform::Handle brush);
// The fill brush the program made last (0: the contexts' default brush).
platform::Handle fill_brush();
// Puts the default pen and brush back into both targets and deletes the program's own.
void release_drawing_objects();

}  // namespace zintar::ui::graphics
