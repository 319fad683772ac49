// File and directory commands: copy a file, change, make and remove directories, and the
// file mode.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/files_state.h"
#include "data/files/files_unit.h"
#include "platform/dos/copy.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;
// The copy's own buffer: 16 KB.
constexpr uint32_t kCopyBuffer = 0x4000;
// The directory commands pass at most this many characters of a path.
constexpr int kMaxDirectoryPath = 127;

// COPYFILE source > destination. Every failure is a RuntimeError naming its file; a full
// disk is the write failure it is, never a silently short copy.
void cmd_copy() {
  set_io_status(0);
  Text from = core::read_string('>', core::kWantFileName);
  Text to = core::read_string(' ', core::kWantFileName);
  if (from.size() > kMaxHandleName) {
    core::runtime_error(300, from);
    return;
  }
  if (to.size() > kMaxHandleName) {
    dos::File source;
    if (source.open(from.view(), dos::kReadOnly) != dos::kOk) core::runtime_error(300, from);
    else core::runtime_error(301, to);
    return;
  }
  dos::CopyResult r = dos::copy_file(from.view(), to.view(), kCopyBuffer);
  switch (r.stage) {
    case dos::CopyResult::kDone: return;
    case dos::CopyResult::kOpenSource: core::runtime_error(300, from); return;
    case dos::CopyResult::kCreateDestination: core::runtime_error(301, to); return;
    case dos::CopyResult::kRead: core::runtime_error(302, from); return;
    case dos::CopyResult::kWrite: core::runtime_error(303, to); return;
    case dos::CopyResult::kStopped: return;  // the run ends at the next line
  }
}

// The path of a directory command: one trailing backslash removed from paths longer than
// three characters (C:\ stays, C:\DATEN\ becomes C:\DATEN).
bool directory_path(Text* path) {
  *path = core::read_string(' ', core::kWantFileName);
  if (path->size() > 3 && path->back() == '\\') path->resize(path->size() - 1);
  if (path->size() > kMaxDirectoryPath) {
    set_io_status(dos::kPathNotFound);  // refused whole rather than cut into another path
    return false;
  }
  return true;
}

void cmd_chdir() {
  Text p;
  if (!directory_path(&p)) return;
  if (dos::Error e = dos::change_directory(p.view())) set_io_status(e);
}

void cmd_mkdir() {
  Text p;
  if (!directory_path(&p)) return;
  if (dos::Error e = dos::make_directory(p.view())) set_io_status(e);
}

void cmd_rmdir() {
  Text p;
  if (!directory_path(&p)) return;
  if (dos::Error e = dos::remove_directory(p.view())) set_io_status(e);
}

void cmd_file_mode() {
  state().file_mode = static_cast<uint8_t>(core::read_int(' '));
}

}  // namespace

void register_file_commands() {
  core::register_command(cmd::COPYFILE, cmd_copy);
  core::register_command(cmd::CHDIR, cmd_chdir);
  core::register_command(cmd::MKDIR, cmd_mkdir);
  core::register_command(cmd::RMDIR, cmd_rmdir);
  core::register_command(cmd::FILEMODE, cmd_file_mode);
}

}  // namespace zintar::data::files
