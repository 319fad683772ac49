// The file dialogs' functions, OPENDLG$, SAVEDLG$ and DIRDLG$, and the loader's file-open
// dialog. Each function gives the chosen path trimmed, or the empty text when the dialog was
// cancelled or cannot be shown; the last dialog result is 1 or 2. The file-open dialog's
// path is also the chosen entry. Afterwards the main window repaints what the dialog
// covered.
#include "core/api.h"
#include "core/args.h"
#include "core/services.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/lists/dialog_results.h"
#include "ui/message_box.h"
#include "ui/window/main_window.h"

namespace zintar::ui::dialogs {

namespace {

// The dialog's outcome as the functions give it: the trimmed path, or empty.
Text run(std::string_view template_name, const Text& caption, const Text& start, bool is_chosen_entry) {
  Text path = start;
  bool ok = file_dialog(path, template_name, caption, window::main_window());
  Text result = ok ? trim(path) : Text();
  if (ok && is_chosen_entry) lists::set_chosen_entry(result);
  set_last_dialog_result(ok ? 1 : 2);
  window::repaint_main_window();
  return result;
}

// @OPENDLG$(title, start text)
void fn_open_dialog() {
  Text title = core::read_string(',', core::kAny);
  Text start = core::read_string(')', core::kWantFileName);
  core::set_text_result(run("FileOpen", title, start, true));
}

// @SAVEDLG$(title, start text)
void fn_save_dialog() {
  Text title = core::read_string(',', core::kAny);
  Text start = core::read_string(')', core::kWantFileName);
  core::set_text_result(run("FileSave", title, start, false));
}

// @DIRDLG$(start directory): the argument is the caption too. A root comes back as "C:\"
// (the dialog gives the directory with a "\" after it, "C:\\" for a root).
void fn_directory_dialog() {
  Text start = core::read_string(')', core::kAny);
  Text result = run("DirWahl", start, start, false);
  if (result.size() >= 4 && result.view().substr(1, 3) == ":\\\\") result.resize(3);
  core::set_text_result(result);
}

// The loader asks for a program file before any window exists: the dialog has no owner.
bool choose_program_file(const Text& title, const Text& filter, Text& path) {
  path = filter;
  return file_dialog(path, "FileOpen", title, 0);
}

}  // namespace

void register_file_dialog_functions() {
  functions::register_function(fn::OPENDLG_S, fn_open_dialog);
  functions::register_function(fn::SAVEDLG_S, fn_save_dialog);
  functions::register_function(fn::DIRDLG_S, fn_directory_dialog);
}

void install_file_dialogs() {
  register_file_dialog_functions();
  core::g_services.choose_program_file = &choose_program_file;
}

}  // namespace zintar::ui::dialogs
