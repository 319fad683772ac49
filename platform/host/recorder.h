// --record FILE: the input of a run written in the events-file grammar, so that a run done
// once by hand replays headless (--events FILE) as a regression test.
//
// A headless run records the scripted events it delivers, as they were written. A run in a
// real window records what the person does: keys (keydown/keyup with the virtual-key code),
// characters that no key press stands for (char), mouse buttons at screen points
// (down/up/rclick screen X Y, the pointer's last position before them), the closing of the
// window, each message box's answer (answer N) in place of the clicks and keys inside the
// box, and each choice from the menu bar or the system menu (menu ID, syscommand N) in place
// of the clicks and keys that made it. What the person does to a control of a dialog or of
// the main window is written as the control event of the grammar in place of the clicks and
// keys that did it: a button pressed by mouse or keyboard (press ID), a click into a field
// (press ID), a list or combo-box item chosen (select ID N, dblclick ID N) and the keys typed
// into a field as one finished change (text ID TEXT); see InputRecorder::edit_changed for
// when a change is finished. Keys that act on the dialog rather than on one control (Tab,
// the arrows between controls, Enter, Escape) stay keys. Input that arrives while the
// program waits for it is written without timing; input that arrives while the program runs
// gets "after N", N being the message-pump calls since the event before it.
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
    // The program ran since the last pump: a field's change it could have seen is finished.
    if (!waiting && edit_.active) commit_edit();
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
    if (edit_.active) commit_edit();
    flush_move();
    return lines_.size();
  }
  void host_answer(size_t mark, int button);

  // Controls. Every recorded line has a serial number; each input message carries the one
  // of the line it came from (`last_line` when it is queued), and the window manager tells
  // which input it is handling (`set_handling`, 0 for none) while it hands it on.
  uint32_t last_line() const { return serials_.empty() ? 0 : serials_.back(); }
  void set_handling(uint32_t line) { handling_ = line; }
  uint32_t handling() const { return handling_; }
  // True when the person's input in a real window is being handled: a control acting now
  // acts for the person.
  bool person_acts() const { return active_ && host_ && handling_ != 0; }
  // A control did `event` (press ID, select ID N, dblclick ID N) for the input from line
  // `from` up to the one handled now: those lines are replaced by the event.
  void control_event(uint32_t from, const std::string& event);
  // The person changed the text of field `edit` (its identifier `id`, the text Windows-1252).
  // Changes of one field in a row are one change, finished when the focus leaves the field,
  // another event is recorded, the program runs (a pump while it does not wait) or the
  // recording ends; then the keys and clicks that made it become `text ID TEXT`.
  void edit_changed(uintptr_t edit, int id, const std::string& text);
  void edit_left(uintptr_t edit) {
    if (edit_.active && edit_.edit == edit) commit_edit();
  }

  // One message-pump call has run.
  void tick() { ++ticks_; }
  // The lines recorded so far (for tests).
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void add(const std::string& event, bool timed, long long after);
  void add_host(const std::string& event);
  void flush_move();
  void cut(size_t mark);
  void push(std::string line, uint32_t serial) {
    lines_.push_back(std::move(line));
    serials_.push_back(serial);
  }
  void replace(uint32_t from, uint32_t to, const std::string& event);
  void commit_edit();
  // Drops an already recorded release of a key or button whose press a control event took.
  bool swallow(const std::string& line);

  bool active_ = false;
  bool waiting_ = false;
  bool host_ = false;  // input comes from a real window
  std::string path_;
  std::vector<std::string> lines_;
  std::vector<uint32_t> serials_;  // one per line; an "after" line has its event's
  uint32_t next_serial_ = 1;
  uint32_t handling_ = 0;
  struct PendingEdit {
    bool active = false;
    uintptr_t edit = 0;
    int id = 0;
    uint32_t from = 0, to = 0;
    std::string text;
  } edit_;
  // Keys (their codes) and the left button pressed in input a control event took, whose
  // release is still to come: it is not written either.
  std::vector<std::string> swallowed_;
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
