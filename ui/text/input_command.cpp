// INPUT: reads one line into a variable, from the window's standard input (typed with echo
// on the grid) or from a file channel's text handle, and keeps what it read for the system
// variables of the last input.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/channels.h"
#include "functions/sysvars.h"
#include "ui/text/grid.h"
#include "ui/text/grid_stream.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_state.h"

namespace zintar::ui::text {
namespace {

// The window's standard input holds 128 bytes: a typed line has at most 126 characters.
constexpr int kInputBuffer = 128;

// One line from the source; false when nothing was read (the channel's I/O status says why).
bool read_source(int channel, Text& line) {
  if (channel != 0) return data::files::channel_read_line(channel, line);
  uint8_t buffer[kInputBuffer];
  int n = read_line(buffer, kInputBuffer);
  line.assign(buffer, n - 2);
  return true;
}

void remember(const Text& line) {
  LastInput& last = g_text.last_input;
  last.s = line;
  last.l = core::text_to_long(line);
  last.i = static_cast<int16_t>(last.l);
  double f = 0.0;
  core::text_to_float(line, f);
  last.f = f;
}

// Reads a line into the newest variable of that name; false when there is none (nothing is
// read then). A line that is not a number stores 0 in a numeric variable.
bool read_into(int channel, const Text& name) {
  const uint8_t* p = name.data();
  int n = name.size();
  uint8_t kind = n > 0 ? name.back() : 0;
  Text* s = nullptr;
  int16_t* i = nullptr;
  int32_t* l = nullptr;
  double* f = nullptr;
  switch (kind) {
    case '$': s = core::find_string_var(p, n); break;
    case '%': i = core::find_int_var(p, n); break;
    case '&': l = core::find_long_var(p, n); break;
    case '!': f = core::find_float_var(p, n); break;
    default: break;
  }
  if (!s && !i && !l && !f) return false;
  Text line;
  // A read that the I/O status stopped leaves the variable as it was.
  if (!read_source(channel, line)) return true;
  remember(line);
  const LastInput& last = g_text.last_input;
  if (s) *s = line;
  if (i) *i = last.i;
  if (l) *l = last.l;
  if (f) *f = last.f;
  return true;
}

void cmd_input() {
  core::ArgText& args = core::args();
  int channel = 0;
  if (!args.empty() && args.front() == '#') {
    channel = data::files::read_channel_number(',');
    if (channel == 0) return;
  } else if (refused_during_print_job("INPUT")) {
    return;
  }
  Text name = trim(args.text()).sub(0, core::VarName::kMax);
  upper_in_place(name);
  args.clear();
  if (!read_into(channel, name)) core::runtime_error(215, name);
  if (channel == 0) stream_line_end();
}

void read_int() { core::set_int_result(g_text.last_input.i); }
void read_long() { core::set_long_register(g_text.last_input.l); }
void read_float() { core::set_float_register(g_text.last_input.f); }
void read_text() { core::set_text_register(g_text.last_input.s); }

}  // namespace

void register_input_command() {
  core::register_command(cmd::INPUT, cmd_input);
  functions::register_sysvar(sv::INPUTINT, read_int);
  functions::register_sysvar(sv::INPUTLONG, read_long);
  functions::register_sysvar(sv::INPUTFLOAT, read_float);
  functions::register_sysvar(sv::INPUTTEXT, read_text);
}

}  // namespace zintar::ui::text
