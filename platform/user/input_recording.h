// --record and the window manager: which input is being handled, and what the controls tell
// the recorder when the person uses them (platform/host/recorder.h). Internal to
// platform/user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/recorder.h"
#include "platform/user/messages.h"

namespace zintar::platform::user {

// While a message taken from the queue is handed on (dispatched, or taken by a dialog's
// keyboard interface), the recorder knows the line its input came from; put back after, so
// that what a procedure does later on its own is not taken for the person's.
class InputBeingHandled {
 public:
  explicit InputBeingHandled(const Message& m) : saved_(recorder().handling()) { recorder().set_handling(m.input_line); }
  ~InputBeingHandled() { recorder().set_handling(saved_); }
  InputBeingHandled(const InputBeingHandled&) = delete;
  InputBeingHandled& operator=(const InputBeingHandled&) = delete;

 private:
  uint32_t saved_;
};

// The identifier a recording names a control by: 0 when it cannot be named (no identifier,
// another control of its window has the same, not a control of a top-level window) or when
// a message box is open (the box records its answer).
int recorded_control_id(Handle control);

// The person pressed a button or clicked into a field (the input from line `from` to now).
void record_press(Handle control, uint32_t from);
// The person chose item `item` of a list box or combo box ("select" or "dblclick").
void record_item(Handle control, const char* kind, int item, uint32_t from);
// The person changed a field's text.
void record_text(Handle control, const std::string& text);
void record_focus_left(Handle control);

}  // namespace zintar::platform::user
