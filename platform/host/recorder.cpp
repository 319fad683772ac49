#include "platform/host/recorder.h"

#include <cstdio>

namespace zintar::platform {

InputRecorder& recorder() {
  static InputRecorder r;
  return r;
}

namespace {

bool text_kind(const std::string& kind) { return kind == "char" || kind == "type" || kind == "screenshot"; }

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out.push_back(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string event_line(const ScriptEvent& e) {
  std::string line = e.kind;
  if (text_kind(e.kind) && e.args.size() == 1) return line + " " + quoted(e.args[0]);
  // A control's identifier, then its text.
  if (e.kind == "text" && e.args.size() == 2) return line + " " + e.args[0] + " " + quoted(e.args[1]);
  for (const auto& a : e.args) line += " " + a;
  return line;
}

bool InputRecorder::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fputs("# recorded by zintar --record; replay with --events\n", f);
  std::fclose(f);
  path_ = path;
  active_ = true;
  return true;
}

void InputRecorder::add(const std::string& event, bool timed, long long after) {
  if (timed) lines_.push_back("after " + std::to_string(after));
  lines_.push_back(event);
}

void InputRecorder::scripted(const ScriptEvent& e) {
  if (!active_) return;
  add(event_line(e), e.timed, e.after_given);
}

void InputRecorder::add_host(const std::string& event) {
  if (!active_) return;
  flush_move();
  add(event, !waiting_, static_cast<long long>(ticks_ - last_ticks_));
  last_ticks_ = ticks_;
}

// Pointer moves are many; only the position before the next other event is kept, with the
// timing it had when the pointer got there.
void InputRecorder::flush_move() {
  if (!move_pending_) return;
  move_pending_ = false;
  add("move screen " + std::to_string(move_x_) + " " + std::to_string(move_y_), !move_waiting_,
      static_cast<long long>(move_ticks_ - last_ticks_));
  last_ticks_ = move_ticks_;
}

void InputRecorder::host_key(uint8_t vk, bool down) { add_host((down ? "keydown " : "keyup ") + std::to_string(vk)); }

void InputRecorder::host_char(uint8_t c) {
  // Two digits or more are a character code in the grammar; one character stands for itself.
  bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  char code[8];
  std::snprintf(code, sizeof code, "%02u", static_cast<unsigned>(c));
  add_host(std::string("char ") + (plain ? std::string(1, static_cast<char>(c)) : std::string(code)));
}

void InputRecorder::host_move(int x, int y) {
  if (!active_) return;
  move_pending_ = true;
  move_x_ = x;
  move_y_ = y;
  move_waiting_ = waiting_;
  move_ticks_ = ticks_;
}

void InputRecorder::host_button(int button, bool down, int x, int y) {
  std::string at = " screen " + std::to_string(x) + " " + std::to_string(y);
  if (button == 0) add_host((down ? "down" : "up") + at);
  else if (button == 1 && down) add_host("rclick" + at);  // the grammar knows the right button as a click
}

void InputRecorder::host_close() { add_host("close"); }

void InputRecorder::host_answer(size_t mark, int button) {
  // Without a real window the answer came from the script and is recorded with it.
  if (!active_ || !host_) return;
  move_pending_ = false;
  cut(mark);
  // A box is a wait for input: its answer needs no timing.
  lines_.push_back("answer " + std::to_string(button));
  for (auto& l : pending_releases_) lines_.push_back(std::move(l));
  pending_releases_.clear();
  last_ticks_ = ticks_;
}

// Drops what was recorded from `mark` on, except the releases of keys pressed before it, so
// that a replay does not leave those keys held down.
void InputRecorder::cut(size_t mark) {
  if (mark >= lines_.size()) return;
  std::vector<std::string> kept;
  for (size_t i = mark; i < lines_.size(); ++i) {
    if (lines_[i].rfind("keyup ", 0) != 0) continue;
    std::string down = "keydown " + lines_[i].substr(6);
    bool pressed_before = false, pressed_after = false;
    for (size_t j = 0; j < mark; ++j) pressed_before = pressed_before || lines_[j] == down;
    for (size_t j = mark; j < i; ++j) pressed_after = pressed_after || lines_[j] == down;
    if (pressed_before && !pressed_after) kept.push_back(lines_[i]);
  }
  lines_.resize(mark);
  pending_releases_ = std::move(kept);
}

size_t InputRecorder::press_mark() {
  flush_move();
  if (!host_) return lines_.size();
  for (size_t i = lines_.size(); i-- > 0;)
    if (lines_[i].rfind("down ", 0) == 0 || lines_[i].rfind("keydown ", 0) == 0) return i;
  return lines_.size();
}

void InputRecorder::host_choice(size_t mark, const std::string& event) {
  if (!active_ || !host_) return;
  move_pending_ = false;
  cut(mark);
  // An "after" line before the press now times the choice.
  lines_.push_back(event);
  for (auto& l : pending_releases_) lines_.push_back(std::move(l));
  pending_releases_.clear();
  last_ticks_ = ticks_;
}

void InputRecorder::close() {
  if (!active_) return;
  active_ = false;
  flush_move();
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) {
    std::fprintf(stderr, "zintar: cannot write the recording %s\n", path_.c_str());
    return;
  }
  for (const auto& l : lines_) std::fprintf(f, "%s\n", l.c_str());
  if (std::fclose(f) != 0) std::fprintf(stderr, "zintar: cannot write the recording %s\n", path_.c_str());
}

}  // namespace zintar::platform
