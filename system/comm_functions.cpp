// The serial port functions: the program's values go to the communications driver
// (platform/serial) and its answers come back unchanged.
#include <string>

#include "core/api.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "platform/serial/comm.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

namespace serial = platform::serial;

// Handlers read their arguments from the running statement in written order, each read naming the
// character that ends it, so the reads must not be reordered. Nothing is kept here between calls;
// the driver is addressed by port number each time. New settings take two steps: a Settings record
// is filled, from text or from the port's present values, and then handed to set_settings.
constexpr int kMaxRead = 255;

void number(int v) { core::set_long_result(v, core::kInt); }

void fn_open() {
  Text name = core::read_string(',', core::kWantString);
  int in_queue = core::read_int(',');
  int out_queue = core::read_int(')');
  number(serial::open_comm(name.view(), in_queue, out_queue));
}

void fn_close() { number(serial::close_comm(core::read_int(')'))); }

void fn_write() {
  int id = core::read_int(',');
  Text text = core::read_string(')', core::kWantString);
  number(serial::write_comm(id, text.view()));
}

void fn_read() {
  int id = core::read_int(',');
  int count = core::read_int(')');
  // A request for 300 becomes 255; smaller counts pass unchanged.
  if (count > kMaxRead) count = kMaxRead;
  std::string got;
  serial::read_comm(id, count, &got);
  core::set_text_result(Text(got));
}

void fn_error() { core::set_long_result(serial::comm_error(core::read_int(')')), core::kLong); }

void fn_settings_from_text() {
  Text text = core::read_string(')', core::kWantString);
  serial::Settings s;
  int e = serial::build_settings(text.view(), &s);
  // Settings reach the port only when the text could be read; otherwise the code from
  // build_settings is the answer.
  if (e == 0) e = serial::set_settings(s);
  number(e);
}

void fn_timeouts() {
  int id = core::read_int(',');
  int values[6];
  for (int k = 0; k < 6; ++k) values[k] = core::read_int(k == 5 ? ')' : ',');
  serial::Settings s;
  // The present settings are fetched first, because set_settings takes a whole record and the
  // fields not named here must keep their values.
  int e = serial::get_settings(id, &s);
  if (e == 0) {
    // For each of the six values -1 keeps the present setting; others are stored as unsigned 16
    // bits, so -2 would become 65534.
    if (values[0] != -1) s.rls_timeout = static_cast<uint16_t>(values[0]);
    if (values[1] != -1) s.cts_timeout = static_cast<uint16_t>(values[1]);
    if (values[2] != -1) s.dsr_timeout = static_cast<uint16_t>(values[2]);
    if (values[3] != -1) s.flags = static_cast<uint16_t>(values[3]);
    if (values[4] != -1) s.xon_lim = static_cast<uint16_t>(values[4]);
    if (values[5] != -1) s.xoff_lim = static_cast<uint16_t>(values[5]);
    e = serial::set_settings(s);
  }
  number(e);
}

}  // namespace

void register_comm_functions() {
  functions::register_function(fn::COMOPEN, fn_open);
  functions::register_function(fn::COMCLOSE, fn_close);
  functions::register_function(fn::COMWRITE, fn_write);
  functions::register_function(fn::COMREAD_S, fn_read);
  functions::register_function(fn::COMERR, fn_error);
  functions::register_function(fn::COMDCB, fn_settings_from_text);
  functions::register_function(fn::COMTIMEOUTS, fn_timeouts);
}

}  // namespace zintar::system
