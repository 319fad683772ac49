// The file dialogs. The dialog keeps a file mask such as C:\DATEN\*.TXT (at most 79
// characters), the pattern its lists were made with (the mask's last name, at most 12
// characters) and the default extension of the starting mask. Listing a mask enters the
// drive and directory it names, fills the file list (102, only in the file-open dialog) with
// the normal files that match, the directory list (103) with the subdirectories as "[NAME]"
// and the mapped drives as "[-C-]", and shows the current directory in the static 101; a
// listing that fails leaves the drive, the directory and the lists as they were.
//
// No text is ever cut to fit: a mask, pattern or result that would not fit its buffer is
// refused like one that cannot be listed (a beep; the dialog stays open), since a
// cut name would be another file.
#include "ui/dialogs/file_dialog.h"

#include <string>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/find.h"
#include "platform/dos/resolve.h"
#include "platform/gdi/geometry.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/user.h"
#include "resources/module_resources.h"
#include "ui/controls/controls_unit.h"
#include "ui/dialogs/file_masks.h"
#include "ui/window/main_window.h"

namespace zintar::ui::dialogs {

namespace user = platform::user;
namespace dos = platform::dos;
using platform::Handle;

namespace {

constexpr int kNameEdit = 100;
constexpr int kDirectoryStatic = 101;
constexpr int kFileList = 102;
constexpr int kDirectoryList = 103;
constexpr int kIcon = 1001;

struct FileDialogState {
  Handle dlg = 0;
  std::string template_name;  // as the module spells it, for the transcript
  Text caption;
  std::string start;          // the starting mask
  std::string mask;
  std::string pattern;
  std::string extension;
  std::string result;
  bool shown = false;         // the dialog's first record has been written
};

// The dialogs are modal and the program waits in them, so only one is open at a time.
FileDialogState* g_open = nullptr;

Handle item(int id) { return g_open ? user::get_dlg_item(g_open->dlg, id) : 0; }

// The drive and the current directory of every drive, to go back to when a listing fails.
struct Place {
  int drive = 0;
  std::vector<std::vector<std::string>> dirs;
};

Place here() {
  Place p;
  p.drive = dos::current_drive();
  for (int d = 1; d <= 26; ++d) p.dirs.push_back(dos::drive_directory(d));
  return p;
}

void go_back(const Place& p) {
  for (int d = 1; d <= 26; ++d) {
    const std::vector<std::string>& was = p.dirs[static_cast<size_t>(d - 1)];
    if (dos::drive_directory(d) != was) dos::set_drive_directory(d, was);
  }
  dos::select_drive(p.drive);
}

// Enters the directory part of a mask ("C:", "C:\DATEN\", "..\", "\").
bool enter(std::string_view dir) {
  if (dir.empty()) return true;
  std::string name(dir);
  // "C:\" and "\" are roots; "C:\DATEN\" is the directory C:\DATEN.
  bool root = name == "\\" || (name.size() == 3 && name[1] == ':' && name[2] == '\\');
  if (!root && name.size() > 1 && name.back() == '\\') name.pop_back();
  return dos::change_directory(name) == dos::kOk;
}

// The names a search of the current directory finds; false when the search fails otherwise
// than by finding nothing.
bool search(std::string_view mask, uint8_t attributes, std::vector<dos::FindEntry>* out) {
  dos::Search s;
  dos::FindEntry e;
  dos::Error err = s.first(mask, attributes, &e);
  if (err != dos::kOk && err != dos::kNoMoreFiles) return false;
  while (err == dos::kOk) {
    out->push_back(e);
    err = s.next(&e);
  }
  return true;
}

void fill(Handle list, const std::vector<std::string>& items) {
  if (!list) return;
  user::send_message(list, user::lb::ResetContent);
  for (const std::string& t : items)
    user::send_message(list, user::lb::AddString, 0, reinterpret_cast<intptr_t>(t.c_str()));
}

void show_in_edit(const std::string& mask) {
  Handle e = item(kNameEdit);
  if (!e) return;
  user::set_window_text(e, lower_case(mask));
  user::send_message(e, user::em::SetSel, 0, platform::make_long(0, 0xFFFF));
}

void select_name() {
  Handle e = item(kNameEdit);
  if (!e) return;
  user::send_message(e, user::em::SetSel, 0, platform::make_long(0, 0xFFFF));
  user::set_focus(e);
}

// UpdateLists: lists the mask; on success the pattern and the mask become
// its last name, which the name field shows.
bool update_lists(const std::string& mask) {
  FileDialogState& s = *g_open;
  std::string_view last = last_name(mask);
  bool with_files = item(kFileList) != 0;
  if (mask.size() > kMaskMax || last.size() > kPatternMax) return false;
  std::string pattern(last);
  // The file list needs a pattern; a directory alone lists all its files.
  if (with_files && pattern.empty()) pattern = "*.*";
  Place before = here();
  std::string cwd;
  std::vector<dos::FindEntry> files, dirs;
  bool ok = enter(directory_part(mask)) && dos::current_directory(0, &cwd) == dos::kOk &&
            (!with_files || search(pattern, 0, &files)) && search("*.*", dos::kAttrDirectory, &dirs);
  if (!ok) {
    go_back(before);
    return false;
  }
  std::vector<std::string> file_items, dir_items;
  for (const dos::FindEntry& f : files)
    if (!(f.attributes & dos::kAttrDirectory)) file_items.push_back(f.name);
  for (const dos::FindEntry& d : dirs)
    if ((d.attributes & dos::kAttrDirectory) && d.name != ".") dir_items.push_back(directory_entry(d.name));
  for (int d = 1; d <= 26; ++d)
    if (dos::drive_mapped(d)) dir_items.push_back(drive_entry(dos::drive_letter(d)));
  if (with_files) fill(item(kFileList), file_items);
  fill(item(kDirectoryList), dir_items);
  user::set_window_text(item(kDirectoryStatic), cwd);
  s.pattern = pattern;
  s.mask = pattern;
  show_in_edit(s.mask);
  // A test sees each new listing as it sees the dialog when it opened.
  if (s.shown) controls::report_dialog(s.dlg, s.template_name);
  return true;
}

void update_ok_button() {
  if (Handle e = item(kNameEdit)) user::enable_window(item(user::kIdOk), !user::get_window_text(e).empty());
}

std::string selected_text(Handle list) {
  int i = user::send_message(list, user::lb::GetCurSel);
  if (i < 0) return {};
  int len = user::send_message(list, user::lb::GetTextLen, static_cast<uint16_t>(i));
  if (len <= 0) return {};
  std::string t(static_cast<size_t>(len) + 1, '\0');
  user::send_message(list, user::lb::GetText, static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(t.data()));
  t.resize(static_cast<size_t>(len));
  return t;
}

std::string current_dir_of(char letter) {
  std::string p;
  dos::current_directory(dos::drive_number(letter), &p);
  return p;
}

void end_with(int result) { user::end_modal(g_open->dlg, result); }

void on_directory_list(uint16_t code);

// OK in the directory chooser: the directory shown, with "\" after it. Enter in the
// directory list with an entry chosen there enters that entry instead, as a double click
// does, so that the directories can be walked from the keyboard.
void ok_directory() {
  Handle list = item(kDirectoryList);
  if (list && user::get_focus() == list && user::send_message(list, user::lb::GetCurSel) >= 0) {
    on_directory_list(user::lbn::DblClk);
    return;
  }
  std::string dir = user::get_window_text(item(kDirectoryStatic)) + "\\";
  if (dir.size() > kMaskMax) {
    window::standard_beep();
    return;
  }
  g_open->result = dir;
  end_with(user::kIdOk);
}

// OK in the file dialogs: a directory is entered, a wildcard lists, a name ends the dialog.
void ok_file() {
  FileDialogState& s = *g_open;
  std::string typed = user::get_window_text(item(kNameEdit));
  std::string full = full_path(typed, dos::drive_letter(dos::current_drive()), &current_dir_of);
  if (typed.size() > kMaskMax || full.size() > kMaskMax) {
    window::standard_beep();
    select_name();
    return;
  }
  bool on_directories = user::get_focus() != 0 && user::get_focus() == item(kDirectoryList);
  bool ends_in_separator = !full.empty() && full.back() == '\\';
  if (!ends_in_separator && !has_wildcard(full) && !on_directories) {
    std::string as_directory = full + "\\" + s.pattern;
    if (as_directory.size() <= kMaskMax) {
      if (update_lists(as_directory)) return;
    } else if (dos::resolve(full).is_directory()) {
      // A directory whose listing would not fit: neither entered nor taken for a file.
      window::standard_beep();
      select_name();
      return;
    }
    if (!has_extension(full)) full += s.extension;
    if (full.size() > kMaskMax) {
      window::standard_beep();
      select_name();
      return;
    }
    s.result = lower_case(full);
    end_with(user::kIdOk);
    return;
  }
  if (ends_in_separator) full += s.pattern;
  if (!update_lists(full)) {
    window::standard_beep();
    select_name();
  }
}

void on_file_list(uint16_t code) {
  if (code != user::lbn::SelChange && code != user::lbn::DblClk) return;
  std::string name = selected_text(item(kFileList));
  if (name.empty()) return;
  g_open->mask = name;
  show_in_edit(name);
  if (code == user::lbn::DblClk) ok_file();
}

void on_directory_list(uint16_t code) {
  if (code != user::lbn::SelChange && code != user::lbn::DblClk) return;
  std::string dir = entry_directory(selected_text(item(kDirectoryList)));
  if (dir.empty()) return;
  std::string mask = dir + g_open->pattern;
  if (mask.size() > kMaskMax) {
    window::standard_beep();
    return;
  }
  g_open->mask = mask;
  if (code == user::lbn::DblClk) {
    if (!update_lists(mask)) window::standard_beep();
  } else {
    show_in_edit(mask);
  }
}

void init_dialog(Handle dlg) {
  FileDialogState& s = *g_open;
  s.dlg = dlg;
  if (Handle e = item(kNameEdit)) user::send_message(e, user::em::LimitText, static_cast<uint16_t>(kMaskMax));
  user::set_window_text(dlg, s.caption.view());
  if (Handle icon = item(kIcon))
    if (Handle picture = resources::icon_handle(resources::find_icon("ZINTAR")))
      user::send_message(icon, user::stm::SetIcon, picture, 0);
  s.extension = default_extension(s.start);
  // A start that cannot be listed (or is too long to be one) falls back to all files.
  if (!update_lists(s.start)) update_lists("*.*");
  update_ok_button();
  select_name();
}

int32_t file_dialog_proc(Handle dlg, uint16_t message, uint16_t wparam, intptr_t lparam) {
  if (!g_open) return 0;
  switch (message) {
    case user::msg::InitDialog:
      init_dialog(dlg);
      return 0;  // the focus is given
    case user::msg::Command: {
      uint16_t code = platform::hi_word(lparam);
      switch (wparam) {
        case kNameEdit:
          if (code == user::en::Change) update_ok_button();
          return 1;
        case kFileList: on_file_list(code); return 1;
        case kDirectoryList: on_directory_list(code); return 1;
        case user::kIdOk:
          // A disabled OK is not pressed by Enter either.
          if (Handle ok = item(user::kIdOk); ok && !user::is_window_enabled(ok)) return 1;
          if (item(kNameEdit)) ok_file();
          else ok_directory();
          return 1;
        case user::kIdCancel: end_with(user::kIdCancel); return 1;
        default: return 0;
      }
    }
    default: return 0;
  }
}

}  // namespace

bool file_dialog(Text& path, std::string_view template_name, const Text& caption, Handle owner) {
  const user::DialogTemplate* t = resources::find_dialog(template_name);
  if (!t) return false;
  FileDialogState state;
  state.template_name = t->name;
  state.caption = caption;
  state.start = path.str();
  FileDialogState* outer = g_open;
  g_open = &state;
  // The first record is written once the dialog is shown with its lists; later listings
  // write one each.
  int result = controls::run_template_dialog(t->name, owner, [](Handle dlg, uint16_t m, uint16_t wp, intptr_t lp) {
    int32_t r = file_dialog_proc(dlg, m, wp, lp);
    if (m == user::msg::InitDialog && g_open) g_open->shown = true;
    return r;
  });
  g_open = outer;
  if (result != user::kIdOk) return false;
  path = Text(state.result);
  return true;
}

}  // namespace zintar::ui::dialogs
