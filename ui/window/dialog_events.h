// The events of program-made dialog windows, turned into characters for a program that
// waits for a key: 255 (a control was clicked; the focus handle tells which), 13 (Enter),
// 2 (Escape) and 1 (a selection changed).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace zintar::ui::window {

// Acts on a message of a "DIALOG" window or of a program-made dialog; true when the message
// is one of those it acts on.
bool dialog_events(platform::Handle dlg, uint16_t message, uint16_t wparam, intptr_t lparam);

}  // namespace zintar::ui::window
