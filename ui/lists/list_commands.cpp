// The list commands: clear the element list, add a text, add the entries of a directory,
// the titles of the top-level windows or the font families of the display, and replace an
// element. Every add that finds the list full reports message 232 and stops the command:
// the list cannot take anything more, so one box is enough.
#include <string>
#include <vector>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "data/files/channels.h"
#include "platform/dos/find.h"
#include "platform/font/font.h"
#include "platform/user/user.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::lists {
namespace {

namespace dos = platform::dos;
namespace user = platform::user;

// Read-only, hidden, system, directory and archive: every entry but volume labels.
constexpr uint8_t kListedAttributes = 0x37;
// The longest window title a program reads (the title buffer holds one character more).
constexpr size_t kMaxTitle = 254;

// add_element with message 232; false when the list was full.
bool add_or_stop(const Text& t) {
  if (add_element(t)) return true;
  core::runtime_error(232);
  return false;
}

void cmd_clear() { clear_elements(); }

void cmd_add() { add_element_or_report(core::read_string(' ', core::kAny)); }

// One element per matching entry in the order the search gives them: a plain directory
// (the directory attribute and no other) as "[NAME]", everything else by its name. The
// search's own end (or failure) is not the program's concern: the DOS error is 0 after it.
void cmd_directory() {
  Text pattern = core::read_string(' ', core::kAny);
  dos::Search search;
  dos::FindEntry entry;
  for (dos::Error e = search.first(pattern.view(), kListedAttributes, &entry); e == dos::kOk;
       e = search.next(&entry)) {
    std::string name = entry.attributes == dos::kAttrDirectory ? "[" + entry.name + "]" : entry.name;
    if (!add_or_stop(Text(name))) break;
  }
  data::files::set_dos_error(0);
}

// The prefix test of window titles: letters a to z match their capitals, every other
// character only itself.
uint8_t fold_ascii(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

bool begins_with(const std::string& title, const Text& prefix) {
  if (static_cast<size_t>(prefix.size()) > title.size()) return false;
  for (int i = 0; i < prefix.size(); ++i)
    if (fold_ascii(static_cast<uint8_t>(title[static_cast<size_t>(i)])) != fold_ascii(prefix[i])) return false;
  return true;
}

// The titled top-level windows, topmost first, whose title begins with the prefix (an
// empty prefix takes every titled window).
void cmd_windows() {
  Text prefix = core::read_string(' ', core::kAny);
  for (platform::Handle w : user::top_level_windows()) {
    std::string title = user::get_window_text(w);
    if (title.size() > kMaxTitle) title.resize(kMaxTitle);
    if (title.empty() || !begins_with(title, prefix)) continue;
    if (!add_or_stop(Text(title))) break;
  }
}

// Every font family of the display once, by its face name.
void cmd_fonts() {
  for (const std::string& family : platform::font::font_families())
    if (!add_or_stop(Text(family))) break;
}

// i = text: element i gets the text; message 233 when there is no element i.
void cmd_set() {
  int16_t i = core::read_int('=');
  Text t = core::read_string(' ', core::kAny);
  if (!set_element(i, t)) core::runtime_error(233);
}

}  // namespace

void register_list_commands() {
  core::register_command(cmd::LISTCLEAR, cmd_clear);
  core::register_command(cmd::LISTADD, cmd_add);
  core::register_command(cmd::LISTDIR, cmd_directory);
  core::register_command(cmd::LISTWINDOWS, cmd_windows);
  core::register_command(cmd::LISTFONTS, cmd_fonts);
  core::register_command(cmd::LISTSET, cmd_set);
}

}  // namespace zintar::ui::lists
