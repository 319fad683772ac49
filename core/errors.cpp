#include "core/errors.h"

#include <cstdio>
#include <vector>

#include "core/messages.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/host/msgbox.h"
#include "platform/host/session.h"

namespace zintar::core {
namespace {

std::vector<ExitHandler>& exit_handlers() {
  static std::vector<ExitHandler> h;
  return h;
}

bool g_halting = false;
uint32_t g_reports = 0;

Text compose(int n, const Text& detail) {
  Text t = message_text(n);
  t.append(detail);
  return t;
}

uint16_t owner_window() { return g_services.main_window ? g_services.main_window() : 0; }

int show_box(const Text& caption, const Text& body, uint32_t style) {
  platform::MessageBoxRequest req;
  req.owner = owner_window();
  req.caption = caption.str();
  req.text = body.str();
  req.style = style;
  return platform::message_boxes().show(req);
}

// RuntimeError from its step 2 on, with the composed text.
void raise(int n, const Text& text) {
  CoreState& c = g_core;
  ++g_reports;
  if (g_services.show_pointer) g_services.show_pointer();
  c.errors.last_kind = 2;
  if (c.errors.mode == -1) {
    c.errors.last_number = static_cast<int16_t>(n);
    c.handled = true;
    return;
  }
  if (g_services.error_stopped) g_services.error_stopped(n, c.pos_line);
  show_box(text, position_text(), platform::kMbOk | platform::kMbIconHand);
  if (g_services.end_print_job) g_services.end_print_job();
  common_ending(true);
}

}  // namespace

uint32_t report_count() { return g_reports; }

Text position_text() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%6d", g_core.pos_line);
  Text t = message_text(801);
  t.append(digits);
  t.append(" !");
  return t;
}

void runtime_error(int n, const Text& detail) { raise(n, compose(n, detail)); }
void runtime_error_text(int n, const Text& text) { raise(n, text); }

void warning(int n, const Text& detail) { warning_text(n, compose(n, detail)); }

void warning_text(int n, const Text& text) {
  CoreState& c = g_core;
  ++g_reports;
  c.errors.last_kind = 1;
  if (c.errors.mode == 2) {
    raise(n, text);
    return;
  }
  if (c.errors.mode != 1) {
    c.errors.last_number = static_cast<int16_t>(n);
    return;
  }
  int button = show_box(text, position_text(), platform::kMbOkCancel | platform::kMbIconExclamation);
  if (button == platform::kIdCancel) {
    runtime_error(999);
    return;  // error mode -1 cannot be in force here, but stay safe
  }
  if (g_services.repaint_main_window) g_services.repaint_main_window();
  c.errors.last_number = static_cast<int16_t>(n);
}

void add_exit_handler(ExitHandler h) { exit_handlers().push_back(h); }

namespace {
void run_exit_handlers(int code, bool fault) {
  // A handler that halts again (a nested fault) must not run the chain twice.
  if (g_halting) return;
  g_halting = true;
  auto& hs = exit_handlers();
  while (!hs.empty()) {
    ExitHandler h = hs.back();
    hs.pop_back();
    h(code, fault);
  }
}
}  // namespace

void run_remaining_exit_handlers(int code, bool fault) {
  auto& hs = exit_handlers();
  while (!hs.empty()) {
    ExitHandler h = hs.back();
    hs.pop_back();
    h(code, fault);
  }
}

void halt(int code) {
  run_exit_handlers(code, false);
  g_halting = false;
  throw HaltSignal{code};
}

Text fault_text(int code, uint16_t segment, uint16_t offset) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Runtime error %03d at %04X:%04X.", code % 1000, segment, offset);
  return Text(buf);
}

void internal_fault(int code) {
  run_exit_handlers(code, true);
  g_halting = false;
  // There is no code segment to name here; the address names where the program was: the
  // command token of the current line and the number of the line whose position text is in
  // force (the line counter may already name a call's target while its arguments are read).
  Text text = fault_text(code, g_core.token, static_cast<uint16_t>(g_core.pos_line));
  platform::MessageBoxRequest req;
  req.caption = "Error";
  req.text = text.str();
  req.style = platform::kMbOk | platform::kMbIconHand | platform::kMbSystemModal;
  platform::message_boxes().show(req);
  throw HaltSignal{code};
}

void common_ending(bool after_error) {
  run_ending_hooks(EndPhase::ReleaseDrawing, after_error);
  run_ending_hooks(EndPhase::ReleaseMemory, after_error);
  run_ending_hooks(EndPhase::DestroyWindow, after_error);
  halt(0);
}

}  // namespace zintar::core
