// The channel table and the channel API other units use.
#include "data/files/channels.h"

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/state.h"
#include "data/files/files_state.h"

namespace zintar::data::files {

FilesState& state() {
  // Built on the first call, so it exists for whichever unit asks first.
  static FilesState s;
  return s;
}

void reset_files() {
  FilesState& f = state();
  for (Channel& c : f.channels) {
    c.name.clear();
    c.text.unbind();
    c.binary.unbind();
  }
  f.spare.unbind();
  f.file_mode = 2;
  f.io_status = 0;
  f.dos_error = 0;
  // A fresh search, so that find-next does not carry on from the previous run.
  f.search = platform::dos::Search{};
}

void close_all_channels() {
  FilesState& f = state();
  for (Channel& c : f.channels) {
    // Closed handles are skipped, so the ending hook and the exit handler can both call this.
    if (c.text.mode() != TextHandle::Mode::kClosed) c.text.close();
    if (c.binary.is_open()) c.binary.close();
  }
  if (f.spare.is_open()) f.spare.close();
}

void trim_args() {
  core::ArgText& a = core::args();
  while (!a.empty() && is_blank_or_control(a.front())) a.drop(1);
  while (!a.empty() && is_blank_or_control(a[a.size() - 1])) a.keep(a.size() - 1);
}

uint16_t io_status() { return state().io_status; }
void set_io_status(uint16_t code) { state().io_status = code; }
uint16_t dos_error() { return state().dos_error; }
void set_dos_error(uint16_t code) { state().dos_error = code; }

uint16_t take_io_status() {
  FilesState& f = state();
  // The codes are merged bit by bit: 2 alone reads as 2, but 2 and 5 pending together read as 7.
  uint16_t v = f.io_status | f.dos_error;
  f.io_status = 0;
  f.dos_error = 0;
  return v;
}

uint8_t file_mode() { return state().file_mode; }

int read_channel_number(uint8_t sep) {
  core::ArgText& a = core::args();
  if (!a.empty() && a.front() == '#') {
    a.drop(1);
    trim_args();
  }
  int16_t n = core::read_int(sep);
  // Slot 0 exists in the table but is refused here, which leaves 0 free to tell callers that there
  // is no channel.
  if (n < 1 || n > kChannels) {
    core::runtime_error(210);
    return 0;
  }
  return n;
}

void channel_write(int n, std::string_view bytes) {
  FilesState& f = state();
  // A pending status blocks the write, so the first failure stays recorded until something resets
  // it.
  if (n < 1 || n > kChannels || f.io_status != 0) return;
  if (uint16_t st = f.channels[n].text.write(bytes)) f.io_status = st;
}

void channel_write_line_end(int n) { channel_write(n, "\r\n"); }

bool channel_read_line(int n, Text& line) {
  FilesState& f = state();
  // Cleared before the tests, so a refused read does not leave the caller with an old line.
  line.clear();
  if (n < 1 || n > kChannels || f.io_status != 0) return false;
  if (uint16_t st = f.channels[n].text.read_line(line)) {
    f.io_status = st;
    return false;
  }
  return true;
}

}  // namespace zintar::data::files
