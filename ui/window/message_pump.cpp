// PumpMessages, after every program line: every waiting message is handled, with the
// style-setting rules for system keys and system commands; a quit message halts the
// program. It never blocks and costs next to nothing when nothing waits.
#include <cstdio>

#include "core/errors.h"
#include "platform/base/pump_gate.h"
#include "platform/host/session.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace msg = platform::user::msg;

namespace {

bool g_cut_short = false;

bool is_input(uint16_t m) {
  return (m >= msg::KeyFirst && m <= msg::KeyLast) || (m >= msg::MouseFirst && m <= msg::MouseLast);
}

}  // namespace

bool run_cut_short() { return g_cut_short; }

void end_by_timeout() {
  g_cut_short = true;
  std::fprintf(stderr, "zintar: the run outlived --timeout; it is ended (exit code %d)\n", platform::kExitTimeout);
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("timeout"));
  core::halt(platform::kExitTimeout);
}

void end_by_script_error(const platform::ScriptEvent& e, std::string_view what) {
  g_cut_short = true;
  const std::string& file = platform::session().options.events_file;
  std::fprintf(stderr, "zintar: %s:%d: %.*s\n", file.empty() ? "events" : file.c_str(), e.line,
               static_cast<int>(what.size()), what.data());
  core::halt(platform::kExitUsage);
}

void pump_messages() {
  platform::Session& s = platform::session();
  s.events.tick();
  if (s.events.due()) deliver_script_event(s.events.pop());
  if (s.timed_out()) end_by_timeout();
  MainWindow& w = main_window_state();
  user::Message m;
  while (user::peek_message(m)) {
    if (is_input(m.message)) note_input();
    if (m.message == msg::Quit) core::halt(255);
    if (w.dialog && user::is_window(w.dialog) && user::is_dialog_message(w.dialog, m)) continue;
    uint16_t bits = w.style_setting;
    bool sys_key = m.message == msg::SysKeyDown, sys_cmd = m.message == msg::SysCommand;
    if (((sys_key || sys_cmd) && (bits & 128)) || (sys_cmd && (bits & 256))) {
      // The program takes the system key or command as a command of its own.
      m.message = msg::Command;
      m.lparam = 0;
    }
    user::translate_message(m);
    user::dispatch_message(m);
  }
  // Nothing left that a call after the next line could find: the main loop may skip it
  // until something opens the gate again; a deadline is still looked at every few lines.
  if (!s.events.counts_pumps() && user::pump_idle())
    platform::close_pump_gate(s.has_deadline() ? platform::kPumpLinesBetweenClockReads : UINT64_MAX);
}

void wait_until(bool (*done)()) {
  for (;;) {
    if (done()) return;
    user::wait_message();
  }
}

bool key_queue_ready() {
  pump_messages();
  return keys_queued() > 0;
}

}  // namespace zintar::ui::window
