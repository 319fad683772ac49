// The controls and program-made dialog windows of the user interface: the state they share
// (the next control identifier, the control-font flag), making them, and the transcript
// records of dialogs. The functions, commands and scripted events are registered by
// install_controls().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/handles.h"

namespace zintar::ui::controls {

using platform::Handle;

// The kinds a program creates; each has its class, style and identifier rule.
enum class Kind {
  PushButton, DefaultButton, CheckBox, RadioButton, GroupBox, Text, Icon, Edit, ListBox, SortedListBox,
  ComboBox, MultiEdit,
};

struct ControlsState {
  uint16_t next_id = 1000;
  bool control_font = false;
};
ControlsState& controls_state();

// A control of a kind in the parent's client area (0: not made, also for a parent that is
// no window). Heights of 0 or less make the edit kinds' variants.
Handle create_control(Kind kind, Handle parent, std::string_view text, int x, int y, int width, int height);
// The dialog "LDIALOG" from the module's template, or a window of the class "DIALOG".
Handle create_ldialog(Handle owner, std::string_view caption, int x, int y, int width, int height);
Handle create_plain_dialog(Handle owner, std::string_view caption, int x, int y, int width, int height);

// {"type":"dialog",...} for a dialog window just shown (template: its name, empty: none),
// and {"type":"dialog_end",...} for a modal one that ended.
void report_dialog(Handle dlg, std::string_view template_name);
void report_dialog_end(Handle dlg, int result);
// Runs a dialog of the module's templates modally with the two records around it (`param`
// is the long parameter of its initial-dialog message); -1 when the template is missing or
// the dialog could not be made.
int run_template_dialog(std::string_view name, Handle owner, int32_t (*proc)(Handle, uint16_t, uint16_t, intptr_t),
                        intptr_t param = 0);

// The scripted events that drive controls by identifier: press, text, select, dblclick.
// Returns an empty text, or what was wrong with the event.
std::string deliver_control_event(const std::string& kind, const std::string& id, const std::string& arg);

void register_control_functions();
void register_window_functions();
void register_control_commands();

}  // namespace zintar::ui::controls
