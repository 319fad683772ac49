// The clipboard commands: empty the clipboard, and put a text on it. Both open the clipboard
// for the main window and close it again; a clipboard that cannot be opened (another window
// holds it) leaves everything as it was.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "platform/user/user.h"
#include "ui/units.h"
#include "ui/window/main_window.h"

namespace zintar::ui {
namespace {

namespace user = platform::user;

constexpr size_t kMaxClipboardText = 255;

void cmd_clipboard_empty() {
  if (!user::open_clipboard(window::main_window())) return;
  user::empty_clipboard();
  user::close_clipboard();
}

// The text is not emptied first: a program that wants only its text there empties it before.
// The text is read even when the clipboard is held, so the line is consumed either way.
void cmd_clipboard_put() {
  Text text = core::read_string(' ', core::kWantString);
  std::string t = text.str();
  if (t.size() > kMaxClipboardText) t.resize(kMaxClipboardText);
  if (!user::open_clipboard(window::main_window())) return;
  user::put_clipboard_text(t);
  user::close_clipboard();
}

}  // namespace

void install_clipboard_commands() {
  core::register_command(cmd::CLIPCLEAR, cmd_clipboard_empty);
  core::register_command(cmd::CLIPTEXT, cmd_clipboard_put);
}

}  // namespace zintar::ui
