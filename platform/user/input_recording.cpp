/*
 * Passes on to the recorder what controls report while a person acts, provided the control can be
 * named by an identifier. The press, item and text functions all go through recorded_control_id,
 * where 0 means that nothing is recorded; leaving a field is reported by handle alone.
 */
#include "platform/user/input_recording.h"

#include "platform/user/user.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {

int recorded_control_id(Handle c) {
  if (detail::state().box) return 0;
  Handle parent = get_parent(c);
  if (!parent || get_top_level(parent) != parent || !is_child(parent, c)) return 0;
  int id = get_dlg_ctrl_id(c);
  // 65534 is the highest identifier that can be recorded.
  if (id <= 0 || id >= 0xFFFF || get_dlg_item(parent, id) != c) return 0;
  return id;
}

void record_press(Handle c, uint32_t from) {
  if (!recorder().person_acts()) return;
  if (int id = recorded_control_id(c)) recorder().control_event(from, "press " + std::to_string(id));
}

void record_item(Handle c, const char* kind, int item, uint32_t from) {
  if (!recorder().person_acts() || item < 0) return;
  if (int id = recorded_control_id(c))
    recorder().control_event(from, std::string(kind) + " " + std::to_string(id) + " " + std::to_string(item));
}

void record_text(Handle c, const std::string& text) {
  if (!recorder().person_acts()) return;
  if (int id = recorded_control_id(c)) recorder().edit_changed(static_cast<uintptr_t>(c), id, text);
}

void record_focus_left(Handle c) { recorder().edit_left(static_cast<uintptr_t>(c)); }

}  // namespace zintar::platform::user
