// Dialog windows: the standard dialog class, the default dialog behaviour, the keyboard
// interface of dialogs (Tab, Shift+Tab, arrow keys within a group, Enter, Escape,
// mnemonics) and modal loops.
#pragma once

#include <cstdint>

#include "platform/user/resource_templates.h"
#include "platform/user/user.h"

namespace zintar::platform::user {

// The class of standard dialogs and message boxes.
constexpr char kDialogClass[] = "#32770";
// Window bytes a window of a dialog class needs.
constexpr int kDialogExtra = 30;

// A dialog procedure answers true for messages it handled.
using DlgProc = int32_t (*)(Handle dlg, uint16_t message, uint16_t wparam, intptr_t lparam);

// The default behaviour of dialog windows: offers every message to the dialog procedure
// (if one was set) and handles the rest as dialogs do.
int32_t def_dialog_proc(Handle dlg, uint16_t message, uint16_t wparam, intptr_t lparam);
void set_dialog_proc(Handle dlg, DlgProc proc);

// Handles a message meant for the dialog or one of its controls, keyboard interface
// included; false when the message is not the dialog's.
bool is_dialog_message(Handle dlg, const Message& m);

// The next (or previous) control with the tab-stop style, and the next (or previous)
// control of the same group.
Handle next_tab_item(Handle dlg, Handle from, bool previous);
Handle next_group_item(Handle dlg, Handle from, bool previous);

// Runs a modal loop until end_modal() is called for the dialog or it is destroyed; the
// owner is disabled meanwhile. Returns the result given to end_modal (or `if_gone` when
// the dialog died first).
int run_modal(Handle dlg, Handle owner, int if_gone);
void end_modal(Handle dlg, int result);

// Dialog units: a quarter of the dialog font's average character width across and an
// eighth of its height down. The average width is that of the 52 letters, rounded, as
// for every dialog font.
Size dialog_base_units(Handle font);
Rect dialog_units_to_pixels(Handle font, const Rect& units);

// Creates a dialog from a template: the dialog font (the template's face and points, or the
// system font), the window hidden, the controls in template order (each given the font),
// the initial-dialog message (short: the first control with a tab stop, long: param) and,
// when its procedure answers non-zero, the focus on that control; then shown when the
// template says visible. Positions are relative to the owner's client area (absolute with
// the absolute-align style). Returns 0 when the window could not be made.
Handle create_dialog(const DialogTemplate& t, Handle owner, DlgProc proc, intptr_t param);
// Runs a dialog from a template modally; the answer given to end_modal.
int dialog_box(const DialogTemplate& t, Handle owner, DlgProc proc, intptr_t param);
// The font the dialog was made with (0: the system font).
Handle dialog_font(Handle dlg);
// The dialog takes the font as its own and deletes it when it goes.
void adopt_dialog_font(Handle dlg, Handle font);

// A menu from a template (the bar with its pop-ups); 0 when a pop-up cannot be made.
Handle load_menu(const MenuTemplate& t);

void register_dialog_class();

}  // namespace zintar::platform::user
