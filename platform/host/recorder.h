// --record FILE: the input of a run written in the events-file grammar, so that a run done
// once by hand replays headless (--events FILE) as a regression test.
//
// A headless run records the scripted events it delivers, as they were written. A run in a
// real window records what the person does: keys (keydown/keyup with the virtual-key code),
// characters that no key press stands for (char), mouse buttons at screen points
// (down/up/rclick screen X Y, the pointer's last position before them), the closing of the
// window, each message box's answer (answer N) in place of the clicks and keys inside the
// box, and each choice from the menu bar or the system menu (menu ID, syscommand N) in place
// of the clicks and keys that made it. Input that arrives while the program waits for it is written without timing; input
// that arrives while the program runs gets "after N", N being the message-pump calls since
// the event before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/events.h"

namespace zintar::platform {

class InputRecorder {
 public:
  // Starts recording into `path` (created now, written at close). False if it cannot be made.
  bool open(const std::string& path);
  bool active() const { return active_; }
  // Writes the recording; later calls do nothing.
  void close();

  // A scripted event was delivered.
  void scripted(const ScriptEvent& e);

  // Input from the host's window. `waiting` tells that the program was blocked for input.
  void set_waiting(bool waiting) {
    waiting_ = waiting;
    host_ = true;
  }
  void host_key(uint8_t vk, bool down);
  void host_char(uint8_t cp1252);
  void host_move(int x, int y);
  void host_button(int button, bool down, int x, int y);
  void host_close();

  // Menus: the press that opened the menu bar or the system menu and everything after it
  // are replaced by the choice (menu ID, syscommand N); a menu left without a choice keeps
  // the raw input. `press_mark` is taken when the tracking starts.
  size_t press_mark();
  void host_choice(size_t mark, const std::string& event);

  // Message boxes: what came in while a box was open is replaced by the box's answer.
  size_t mark() {
    flush_move();
    return lines_.size();
  }
  void host_answer(size_t mark, int button);

  // One message-pump call has run.
  void tick() { ++ticks_; }
  // The lines recorded so far (for tests).
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void add(const std::string& event, bool timed, long long after);
  void add_host(const std::string& event);
  void flush_move();
  void cut(size_t mark);

  bool active_ = false;
  bool waiting_ = false;
  bool host_ = false;  // input comes from a real window
  std::string path_;
  std::vector<std::string> lines_;
  std::vector<std::string> pending_releases_;  // kept through a cut, written after its event
  unsigned long long ticks_ = 0;
  unsigned long long last_ticks_ = 0;
  bool move_pending_ = false;
  int move_x_ = 0, move_y_ = 0;
  bool move_waiting_ = false;
  unsigned long long move_ticks_ = 0;
};

InputRecorder& recorder();

// An event as one line of the events-file grammar (texts quoted).
std::string event_line(const ScriptEvent& e);

}  // namespace zintar::platform
