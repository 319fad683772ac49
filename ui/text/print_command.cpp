// PRINT: writes items of any type to the window's standard output or to a file channel's
// text handle. Strings are right-aligned in the string width, integers and longs in the
// width, floats too with the decimals setting (negative: scientific notation). A "," after
// an item writes one blank, an item that ends the line a line end, a ";" nothing.
#include <algorithm>
#include <string_view>

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/channels.h"
#include "ui/text/grid_stream.h"
#include "ui/text/text_commands.h"
#include "ui/window/main_window.h"

namespace zintar::ui::text {
namespace {


constexpr std::string_view kBlanks = "                                ";
constexpr int kBlankRun = static_cast<int>(kBlanks.size());

// Where the items go: the window (channel 0) or a file channel. Each item, blank and line
// end is one write statement.
struct Destination {
  int channel = 0;

  void field(const Text& t, int width) {
    int pad = width - t.size();
    if (channel == 0) {
      if (pad > 0) stream_blanks(pad);
      stream_put(t.view());
      stream_flush();
      return;
    }
    for (; pad > 0; pad -= kBlankRun) data::files::channel_write(channel, kBlanks.substr(0, std::min(pad, kBlankRun)));
    data::files::channel_write(channel, t.view());
  }
  void blank() {
    if (channel == 0) {
      stream_put(" ");
      stream_flush();
    } else {
      data::files::channel_write(channel, " ");
    }
  }
  void line_end() {
    if (channel == 0) stream_line_end();
    else data::files::channel_write_line_end(channel);
  }
};

void write_item(Destination& to) {
  const core::Registers& R = core::result();
  const core::NumberFormat& f = core::number_format();
  Text digits;
  switch (R.kind) {
    case core::kString:
      to.field(R.s, f.string_width);
      return;
    case core::kInt:
      core::long_to_text(digits, R.i, 0);
      break;
    case core::kLong:
      core::long_to_text(digits, R.l, 0);
      break;
    case core::kFloat:
      core::float_to_text(digits, R.f, 0, f.decimals);
      break;
    default:
      return;  // an argument without a value writes nothing
  }
  to.field(digits, f.width);
}

void cmd_print() {
  Destination to;
  if (core::args_empty()) {
    to.line_end();
    return;
  }
  if (core::args().front() == '#') {
    to.channel = data::files::read_channel_number(',');
    if (to.channel == 0) return;
    // "#n" alone writes an empty record, as PRINT alone writes an empty line.
    if (core::args_empty()) {
      to.line_end();
      return;
    }
  }
  core::begin_list();
  for (;;) {
    core::read_param(core::kParamList, core::kAny);
    if (to.channel == 0 && refused_during_print_job("PRINT")) return;
    uint8_t sep = core::last_separator();
    bool last = core::list_ended() || core::args_empty();
    write_item(to);
    if (sep == ',') to.blank();
    else if (sep != ';') to.line_end();
    if (last) break;
  }
}

}  // namespace

bool refused_during_print_job(const char* command) {
  if (!window::print_job_open()) return false;
  core::runtime_error(221, Text(command));
  return true;
}

void register_print_command() { core::register_command(cmd::PRINT, cmd_print); }

}  // namespace zintar::ui::text
