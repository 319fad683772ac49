// The channel functions: the attributes and date of a channel's file, a byte read, the
// position and size through the binary handle, and the end of the text handle's file. The
// channel is written with or without "#"; failures go to the I/O status (attributes: the
// DOS error) and give 0.
#include <cstdio>

#include "core/api.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/files_state.h"
#include "data/files/files_unit.h"
#include "functions/dispatch.h"
#include "platform/dos/attributes.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;
Channel* channel() {
  int n = read_channel_number(')');
  return n ? &state().channels[n] : nullptr;
}

void result(int32_t v, uint8_t kind = core::kInt) {
  core::registers().l = v;
  core::registers().i = static_cast<int16_t>(v);
  core::registers().kind = kind;
}

void fail(uint16_t st) {
  if (st) set_io_status(st);
}

void fn_attributes() {
  result(0);
  Channel* c = channel();
  if (!c) return;
  const HandleName& n = c->text.name();
  uint8_t a = 0;
  uint16_t st = n.check();
  if (st == 0) st = dos::get_attributes(n.name.view(), &a);
  if (st) set_dos_error(st);
  result(st ? 0 : a);
}

// The date of the file open through the text handle, as the number yyyymmdd right-aligned
// in eight places; 0 when the handle is not open.
void fn_date() {
  result(0, core::kString);
  core::registers().s = "       0";
  Channel* c = channel();
  if (!c) return;
  dos::FileTime t;
  int32_t v = 0;
  if (c->text.mode() == TextHandle::Mode::kClosed) {
    fail(kNotOpen);
  } else if (dos::Error e = c->text.file().time(&t); e != dos::kOk) {
    fail(e);
  } else {
    v = t.year * 10000 + t.month * 100 + t.day;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8d", static_cast<int>(v));
  result(v, core::kString);
  core::registers().s = buf;
}

void fn_read_byte() {
  result(0);
  Channel* c = channel();
  if (!c) return;
  uint8_t b = 0;
  fail(c->binary.read_byte(&b));
  result(b);
}

void fn_position() {
  result(0);
  Channel* c = channel();
  if (!c) return;
  uint32_t pos = 0;
  fail(c->binary.position(&pos));
  result(static_cast<int32_t>(pos));
}

void fn_size() {
  result(0);
  Channel* c = channel();
  if (!c) return;
  uint32_t size = 0;
  fail(c->binary.size(&size));
  result(static_cast<int32_t>(size));
}

void fn_at_end() {
  result(0);
  Channel* c = channel();
  if (!c) return;
  bool end = false;
  fail(c->text.at_end(&end));
  result(end ? 1 : 0);
}

}  // namespace

void register_channel_functions() {
  functions::register_function(fn::FATTR, fn_attributes);
  functions::register_function(fn::FDATE_S, fn_date);
  functions::register_function(fn::BGET, fn_read_byte);
  functions::register_function(fn::FPOS, fn_position);
  functions::register_function(fn::FSIZE, fn_size);
  functions::register_function(fn::AT_EOF, fn_at_end);
}

}  // namespace zintar::data::files
