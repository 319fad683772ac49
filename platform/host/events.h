// The scripted user input of a headless run (--events FILE): one event per line.
//
//   # comment                     whole-line comment; " #" after the arguments ends a line too
//   after N                       the next event arrives on its own once N more message-pump
//                                 calls have run (for programs that poll instead of waiting)
//   answer N                      the open message box returns button N (1 OK, 2 Cancel,
//                                 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No); a button the box
//                                 does not have ends the run with exit code 64
//   key VK | keydown VK | keyup VK
//   char C | type TEXT            TEXT runs to the end of the line, or is "quoted" with \" \\ \n \t \r
//   move|click|rclick|down|up [screen] X Y
//   menu ID | syscommand N | resize W H | close | screenshot FILE
//   press ID | text ID TEXT | select ID N | dblclick ID N   controls of the active window
//
// An event without an `after` line before it is delivered when the program blocks for input.
// Numbers are decimal, or hexadecimal after 0x, and are checked when the file is read: X and
// Y from -32768 to 32767, sizes 0 to 32767, VK 1 to 255, ID, N and button numbers 0 to 65535,
// list item numbers 0 to 32767, `after` counts up to 2147483647; a number out of its range is
// an error with its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/pump_gate.h"

namespace zintar::platform {

// The kinds of event a script knows. Their names and argument counts are spelled once, in
// the table of events.cpp; whoever acts on an event dispatches on this.
enum class EventKind {
  None,  // not made by the parser
  Answer, Key, KeyDown, KeyUp, Char, Type, Move, Click, RClick, Down, Up,
  Menu, SysCommand, Resize, Close, Screenshot,
  Press, Text, Select, DblClick,  // controls by identifier
};

struct ScriptEvent {
  EventKind id = EventKind::None;
  std::string kind;               // its name as written: "answer", "key", "click", ...
  std::vector<std::string> args;  // the words after the kind; for text kinds one UTF-8 text
  int line = 0;                   // line in the events file, for messages
  bool timed = false;             // an `after` line preceded it
  long long after = 0;            // pump calls still to run before it arrives (timed events)
  long long after_given = 0;      // the count of its `after` line, as written
};

class EventScript {
 public:
  // Parses a script. On error returns false and sets `error` to "FILE:LINE: what".
  bool load_text(std::string_view text, const std::string& name, std::string& error);
  bool load_file(const std::string& path, std::string& error);

  // One message-pump call has run: counts down the delay of the next timed event.
  void tick() {
    if (recording_) tick_recorder();
    if (pos_ < events_.size() && events_[pos_].after > 0) --events_[pos_].after;
  }
  bool exhausted() const { return pos_ >= events_.size(); }
  const ScriptEvent* peek() const { return exhausted() ? nullptr : &events_[pos_]; }
  // The next event is timed and its delay has run out: the pump delivers it unasked.
  bool due() const { return !exhausted() && events_[pos_].timed && events_[pos_].after == 0; }
  // The next event may be delivered to a program that blocks for input now.
  bool deliverable() const { return !exhausted() && events_[pos_].after == 0; }
  // Every pump call counts: the next event is timed, or --record counts the calls.
  bool counts_pumps() const { return recording_ || (!exhausted() && events_[pos_].timed); }
  // Takes the next event for delivery (and records it when --record is on).
  ScriptEvent pop();
  // --record is on: pump calls and delivered events go to the recorder.
  void set_recording(bool on) {
    recording_ = on;
    open_pump_gate();
  }
  size_t remaining() const { return events_.size() - pos_; }

 private:
  static void tick_recorder();
  std::vector<ScriptEvent> events_;
  size_t pos_ = 0;
  bool recording_ = false;
};

}  // namespace zintar::platform
