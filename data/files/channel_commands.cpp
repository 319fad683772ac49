// The channel commands: assign, open, close, write a byte, position, rename, erase, set
// attributes. Each takes "#n" first; failures of the file operations go to the I/O status
// (the attribute command: the DOS error) and the program goes on.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/files_state.h"
#include "data/files/files_unit.h"
#include "platform/dos/attributes.h"
#include "platform/dos/file.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;
// "#n" at the start of the line: the channel, or nullptr after RuntimeError 104 or 210
// (when the error returns, nothing is touched). `sep` ends the number: "," when a value
// follows, " " when the number is the whole rest.
Channel* channel_arg(uint8_t sep) {
  if (core::args().empty() || core::args().front() != '#') {
    core::runtime_error(104);
    return nullptr;
  }
  int n = read_channel_number(sep);
  return n ? &state().channels[n] : nullptr;
}

void fail(uint16_t st) {
  if (st) set_io_status(st);
}

void cmd_assign() {
  Channel* c = channel_arg(',');
  if (!c) return;
  Text name = core::read_string(' ', core::kWantFileName);
  c->name = name;
  // Handles still open are closed first, so that nothing written through them is lost.
  uint16_t st = c->text.bind(name);
  c->binary.bind(name);
  fail(st);
  // A name longer than a handle holds is refused at once (and by every open of it).
  if (c->text.name().state == HandleName::kTooLong) set_io_status(dos::kPathNotFound);
}

void cmd_open_binary() {
  Channel* c = channel_arg(' ');
  if (!c) return;
  set_io_status(0);
  fail(c->binary.open(file_mode()));
}

void cmd_close_binary() {
  if (Channel* c = channel_arg(' ')) fail(c->binary.close());
}

void cmd_write_byte() {
  Channel* c = channel_arg(',');
  if (!c) return;
  int16_t v = core::read_int(' ');
  fail(c->binary.write_byte(static_cast<uint8_t>(v)));
}

void cmd_seek() {
  Channel* c = channel_arg(',');
  if (!c) return;
  int32_t offset = core::read_long(' ');
  fail(c->binary.seek(offset));
}

void cmd_open_input() {
  if (Channel* c = channel_arg(' ')) fail(c->text.open_input());
}

void cmd_open_output() {
  if (Channel* c = channel_arg(' ')) fail(c->text.open_output());
}

void cmd_open_append() {
  if (Channel* c = channel_arg(' ')) fail(c->text.open_append());
}

void cmd_close_text() {
  if (Channel* c = channel_arg(' ')) fail(c->text.close());
}

void cmd_rename() {
  Channel* c = channel_arg(',');
  if (!c) return;
  Text to = core::read_string(' ', core::kWantString);
  c->name = to;
  const HandleName& from = c->text.name();
  if (uint16_t st = from.check()) {
    fail(st);
    return;
  }
  if (to.size() > kMaxHandleName) {
    fail(dos::kPathNotFound);
    return;
  }
  dos::Error e = dos::rename_file(from.name.view(), to.view());
  if (e != dos::kOk) {
    fail(e);
    return;
  }
  // The text handle carries the new name (an open one stays open on the same file); the
  // binary handle keeps the name it was bound to.
  c->text.set_name(to);
}

void cmd_erase() {
  Channel* c = channel_arg(' ');
  if (!c) return;
  const HandleName& n = c->text.name();
  if (uint16_t st = n.check()) {
    fail(st);
    return;
  }
  fail(dos::delete_file(n.name.view()));
}

void cmd_set_attributes() {
  Channel* c = channel_arg(',');
  if (!c) return;
  int16_t attributes = core::read_int(' ');
  const HandleName& n = c->text.name();
  uint16_t st = n.check();
  if (st == 0) st = dos::set_attributes(n.name.view(), static_cast<uint8_t>(attributes));
  if (st) set_dos_error(st);
}

}  // namespace

void register_channel_commands() {
  core::register_command(cmd::ASSIGN, cmd_assign);
  core::register_command(cmd::BOPEN, cmd_open_binary);
  core::register_command(cmd::BCLOSE, cmd_close_binary);
  core::register_command(cmd::BPUT, cmd_write_byte);
  core::register_command(cmd::BSEEK, cmd_seek);
  core::register_command(cmd::RESET, cmd_open_input);
  core::register_command(cmd::REWRITE, cmd_open_output);
  core::register_command(cmd::APPEND, cmd_open_append);
  core::register_command(cmd::CLOSE, cmd_close_text);
  core::register_command(cmd::RENAME, cmd_rename);
  core::register_command(cmd::ERASE, cmd_erase);
  core::register_command(cmd::SETATTR, cmd_set_attributes);
}

}  // namespace zintar::data::files
