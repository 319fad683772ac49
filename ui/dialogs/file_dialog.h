// The file dialogs: file open ("FileOpen"), file save ("FileSave") and the directory chooser
// ("DirWahl"), modal dialogs of the module's templates. Each lists the directories and drives
// of the current directory, which it changes as the user moves through them.
#pragma once

#include <string_view>

#include "core/text.h"
#include "platform/base/handles.h"

namespace zintar::ui::dialogs {

// Runs the dialog of the template (a name matched without regard to case) with the caption,
// owned by `owner` (0: none). `path` holds the starting mask ("*.TXT",
// "C:\DATEN\*.TXT") and, when the dialog ends with OK, the result: the full path of the file
// in lower case, or for "DirWahl" the chosen directory followed by "\". True when it ended
// with OK; false when cancelled or when the dialog cannot be shown (a missing template).
bool file_dialog(Text& path, std::string_view template_name, const Text& caption, platform::Handle owner);

// The functions of the file dialogs and the loader's file-open dialog.
void install_file_dialogs();
void register_file_dialog_functions();

}  // namespace zintar::ui::dialogs
