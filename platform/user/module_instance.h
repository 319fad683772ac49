// The runtime's own module as the window system knows it: one module-instance object in the
// handle table, whose handle is the instance handle of every window the runtime makes (the
// instance word of its windows). Calls given an instance handle look it up here, so a
// made-up number finds no module and reads nothing.
#pragma once

#include "platform/base/handles.h"

namespace zintar::platform::user {

// The instance handle of the runtime's module, made on first need after each reset of the
// handle table; 0 only when the table is full.
Handle own_instance();
bool is_own_instance(Handle h);

}  // namespace zintar::platform::user
