// The scripted input of a headless run (--events): each event becomes the input a user
// would have given, handed to the window manager so that it arrives as the same messages.
// Untimed events arrive when the program blocks for input; when nothing is left and the
// program blocks, the run ends as if the user had closed the main window.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "core/api.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/display/display.h"
#include "platform/host/cp1252.h"
#include "platform/host/msgbox.h"
#include "platform/host/session.h"
#include "platform/user/keyboard_layout.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "platform/user/vk.h"
#include "ui/controls/controls_unit.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"

namespace zintar::ui::window {

namespace user = platform::user;
namespace msg = platform::user::msg;
using platform::ScriptEvent;

namespace {

// The second half of a click: the button goes up when the program next blocks, so that a
// program polling the button flags sees the button down in between.
struct PendingRelease {
  int button;         // 0 left, 1 right
  platform::Point at;  // screen coordinates
};
std::deque<PendingRelease> g_pending;

// What an event cannot do in the state the run is in is noted and the run goes on; an
// event that is wrong in itself (a malformed number, a button the open box does not have)
// ends the run with exit code 64, as a fault found when the file is read does.
void note(const ScriptEvent& e, const std::string& what) {
  std::fprintf(stderr, "zintar: events line %d: %s\n", e.line, what.c_str());
}

// A whole number in decimal, or in hexadecimal after 0x; a leading zero is only a zero
// (010 is ten, not eight).
bool number(const std::string& w, long& out) {
  if (w.empty()) return false;
  size_t sign = w[0] == '-' || w[0] == '+' ? 1 : 0;
  bool hex = w.size() > sign + 2 && w[sign] == '0' && (w[sign + 1] == 'x' || w[sign + 1] == 'X');
  char* end = nullptr;
  out = std::strtol(w.c_str(), &end, hex ? 16 : 10);
  return *end == 0;
}

bool key_code(const ScriptEvent& e, uint8_t& out) {
  long v = 0;
  if (!number(e.args[0], v) || v < 1 || v > 255) {
    end_by_script_error(e, "a key is a virtual-key code from 1 to 255");
    return false;
  }
  out = static_cast<uint8_t>(v);
  return true;
}

// A point of the event: client coordinates of the main window unless `screen` precedes it.
bool point_of(const ScriptEvent& e, platform::Point& out) {
  size_t i = 0;
  bool screen = false;
  if (e.args.size() == 3) {
    if (e.args[0] != "screen") {
      end_by_script_error(e, "a point is X Y or screen X Y");
      return false;
    }
    screen = true;
    i = 1;
  }
  long x = 0, y = 0;
  if (!number(e.args[i], x) || !number(e.args[i + 1], y)) {
    end_by_script_error(e, "a point needs two whole numbers");
    return false;
  }
  out = {static_cast<int>(x), static_cast<int>(y)};
  if (!screen) {
    if (Handle h = main_window()) out = user::client_to_screen(h, out);
    else note(e, "no main window yet: the point is taken as a screen point");
  }
  return true;
}

void press(uint8_t k) {
  user::input_key(k, true);
  user::input_key(k, false);
}

void type_char(uint8_t ch) {
  if (ch == '\n') ch = 13;
  uint8_t k = 0;
  bool shift = false;
  if (!user::char_key(ch, k, shift)) {
    user::input_char(ch);
    return;
  }
  bool held = user::get_async_key_state(user::vk::Shift) < 0;
  if (shift && !held) user::input_key(user::vk::Shift, true);
  press(k);
  if (shift && !held) user::input_key(user::vk::Shift, false);
}

std::string cp1252_of(const std::string& utf8) {
  std::string out;
  platform::utf8_to_cp1252(utf8, out);
  return out;
}

Handle command_target() {
  if (Handle h = main_window()) return h;
  return user::get_active_window();
}

}  // namespace

void deliver_script_event(const ScriptEvent& e) {
  using platform::EventKind;
  switch (e.id) {
    case EventKind::Answer: {
      long n = 0;
      if (!number(e.args[0], n) || n < platform::kIdOk || n > platform::kIdNo) {
        end_by_script_error(e, "answer needs a button number from 1 to 7");
      } else if (user::AnswerSink sink = user::answer_sink()) {
        if (!sink(static_cast<int>(n)))
          end_by_script_error(e, "answer " + e.args[0] + ": the open message box has no button " + e.args[0]);
      } else {
        note(e, "answer " + e.args[0] + " came while no message box was open; it is dropped");
      }
      return;
    }
    case EventKind::Key:
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
      uint8_t v = 0;
      if (!key_code(e, v)) return;
      if (e.id != EventKind::KeyUp) user::input_key(v, true);
      if (e.id != EventKind::KeyDown) user::input_key(v, false);
      return;
    }
    case EventKind::Char: {
      std::string t = cp1252_of(e.args[0]);
      long code = 0;
      if (t.size() == 1) {
        user::input_char(static_cast<uint8_t>(t[0]));
      } else if (number(t, code) && code >= 0 && code <= 255) {
        user::input_char(static_cast<uint8_t>(code));
      } else {
        end_by_script_error(e, "char takes one character or a character code from 0 to 255");
      }
      return;
    }
    case EventKind::Type:
      for (char c : cp1252_of(e.args[0])) type_char(static_cast<uint8_t>(c));
      return;
    case EventKind::Move:
    case EventKind::Click:
    case EventKind::RClick:
    case EventKind::Down:
    case EventKind::Up: {
      platform::Point p;
      if (!point_of(e, p)) return;
      user::input_mouse_move(p);
      int button = e.id == EventKind::RClick ? 1 : 0;
      bool click = e.id == EventKind::Click || e.id == EventKind::RClick;
      if (click || e.id == EventKind::Down) user::input_mouse_button(button, true, p);
      if (e.id == EventKind::Up) user::input_mouse_button(button, false, p);
      if (click) g_pending.push_back({button, p});
      return;
    }
    case EventKind::Menu: {
      long id = 0;
      Handle h = main_window();
      if (!number(e.args[0], id) || id < 0 || id > 65535) {
        end_by_script_error(e, "menu needs a command identifier");
      } else if (user::tracked_popup_menu()) {
        // An open context menu takes the choice, as a click on its item would.
        if (!user::choose_tracked_item(static_cast<uint16_t>(id)))
          note(e, "menu " + e.args[0] + ": the context menu has no such item that can be chosen");
      } else if (!h || !user::get_menu(h)) {
        note(e, "menu " + e.args[0] + ": the main window has no menu bar");
      } else if (const user::MenuItem* it = user::find_menu_item(user::get_menu(h), static_cast<uint16_t>(id)); !it) {
        note(e, "menu " + e.args[0] + ": the menu bar has no such item");
      } else if (it->flags & (user::mf::Grayed | user::mf::Disabled)) {
        note(e, "menu " + e.args[0] + ": the item is greyed and cannot be chosen");
      } else {
        // Choosing an item posts its command, as the menu does.
        user::post_message(h, msg::Command, static_cast<uint16_t>(id), 0);
      }
      return;
    }
    case EventKind::SysCommand: {
      long n = 0;
      if (!number(e.args[0], n) || n < 0 || n > 65535) {
        end_by_script_error(e, "syscommand needs a number from 0 to 65535");
      } else if (Handle h = command_target()) {
        user::post_message(h, msg::SysCommand, static_cast<uint16_t>(n), 0);
      } else {
        note(e, "syscommand: there is no window");
      }
      return;
    }
    case EventKind::Resize: {
      long w = 0, h = 0;
      Handle win = main_window();
      if (!number(e.args[0], w) || !number(e.args[1], h) || w < 0 || h < 0) {
        end_by_script_error(e, "resize needs a width and a height");
      } else if (!win) {
        note(e, "resize: there is no main window");
      } else {
        user::set_window_pos(win, 0, 0, 0, static_cast<int>(w), static_cast<int>(h),
                             user::swp::NoMove | user::swp::NoZOrder | user::swp::NoActivate);
      }
      return;
    }
    case EventKind::Close:
      if (Handle h = command_target()) user::post_message(h, msg::SysCommand, user::sc::Close, 0);
      else note(e, "close: there is no window");
      return;
    case EventKind::Screenshot: {
      std::string error;
      if (!platform::display::write_screenshot(e.args[0], &error)) {
        note(e, "cannot write the screenshot " + e.args[0] + ": " + error);
        platform::session().note_output_failed();
      }
      return;
    }
    case EventKind::Press:
    case EventKind::Text:
    case EventKind::Select:
    case EventKind::DblClick: {
      // The text of a text event is UTF-8 in the events file, Windows-1252 for the control.
      std::string arg = e.args.size() > 1 ? (e.id == EventKind::Text ? cp1252_of(e.args[1]) : e.args[1]) : "";
      std::string problem = controls::deliver_control_event(e.kind, e.args[0], arg);
      if (!problem.empty()) note(e, problem);
      return;
    }
    case EventKind::None:
      break;
  }
  note(e, "unknown event " + e.kind);
}

namespace {

// What the program waits in: the command of the line being run, or the window left open
// after the program ended.
std::string waiting_for() {
  if (in_inactive_state()) return "inactive window";
  const TokenInfo* info = command_info(core::current_token());
  if (info) return std::string(info->mnemonic);
  // Before the first line: the loader's file-open dialog.
  return main_window() == 0 && user::get_active_window() != 0 ? std::string("dialog") : std::string("?");
}

void report_events_exhausted() {
  platform::Session& s = platform::session();
  std::string what = waiting_for();
  std::fprintf(stderr, "zintar: the events ran out while the program waited (%s); the window is closed\n",
               what.c_str());
  if (s.transcript.active()) s.transcript.emit(platform::JsonLine("events_exhausted").utf8("waiting", what));
}

}  // namespace

bool deliver_next_script_event() {
  platform::Session& s = platform::session();
  if (run_cut_short()) return false;
  if (s.timed_out()) end_by_timeout();
  bool interactive = platform::display::display().interactive();
  if (user::AnswerSink sink = user::answer_sink(); sink && !interactive) {
    // A message box is open headless: it takes an answer, and a screenshot shows it; any
    // other event, or none, is for the program, and the box returns its default button.
    const ScriptEvent* next = s.events.peek();
    if (next && (next->id == platform::EventKind::Answer || next->id == platform::EventKind::Screenshot))
      deliver_script_event(s.events.pop());
    else
      sink(0);
    return true;
  }
  if (!g_pending.empty()) {
    PendingRelease r = g_pending.front();
    g_pending.pop_front();
    user::input_mouse_button(r.button, false, r.at);
    return true;
  }
  // Blocking is idle time: a timed event waiting for its pump calls comes now.
  if (!s.events.exhausted()) {
    deliver_script_event(s.events.pop());
    return true;
  }
  if (interactive) return false;
  // A timer is still set: the run goes on with its messages (the window system moves its
  // clock on to them) until the program kills it or the run times out.
  if (user::timers_active()) return false;
  // Nothing more will come: the user closes the window. --screenshot shows the screen as the
  // program left it waiting, not the empty desktop after the close.
  report_events_exhausted();
  take_exit_screenshot();
  if (Handle h = main_window()) {
    user::send_message(h, msg::Close);
    return false;
  }
  // Without a main window the user closes the dialog that waits (the loader's file-open
  // dialog), which cancels it; one that is still open after being asked ends the run.
  static Handle asked = 0;
  if (Handle a = user::get_active_window(); a && a != asked && user::is_window_visible(a)) {
    asked = a;
    user::send_message(a, msg::Close);
    return false;
  }
  core::halt(255);
}

}  // namespace zintar::ui::window
