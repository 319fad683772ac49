// What the window manager needs of the drawing service beyond its public interface. Only
// platform/gdi and platform/user include this header.
#pragma once

#include "platform/base/handles.h"

namespace zintar::platform::gdi {

// Makes an object permanent like a stock object (the system's colour brushes).
void detail_make_stock(Handle h);
// Points a class context at the window that uses it now.
void detail_set_dc_window(Handle dc, Handle window);

}  // namespace zintar::platform::gdi
