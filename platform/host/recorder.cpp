#include "platform/host/recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/cp1252.h"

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
  *this = InputRecorder{};  // a recording starts afresh
  path_ = path;
  active_ = true;
  return true;
}

void InputRecorder::add(const std::string& event, bool timed, long long after) {
  uint32_t serial = next_serial_++;
  if (timed) push("after " + std::to_string(after), serial);
  push(event, serial);
}

void InputRecorder::scripted(const ScriptEvent& e) {
  if (!active_) return;
  add(event_line(e), e.timed, e.after_given);
}

void InputRecorder::add_host(const std::string& event) {
  if (!active_) return;
  // A click or the window's close may act on anything: a field's change is finished.
  if (edit_.active && (event.rfind("down ", 0) == 0 || event.rfind("rclick ", 0) == 0 || event == "close")) commit_edit();
  // A new press of a key or the button: its release is its own again.
  if (event.rfind("keydown ", 0) == 0) {
    std::string up = "keyup " + event.substr(8);
    swallowed_.erase(std::remove(swallowed_.begin(), swallowed_.end(), up), swallowed_.end());
  } else if (event.rfind("down ", 0) == 0) {
    swallowed_.erase(std::remove(swallowed_.begin(), swallowed_.end(), std::string("up")), swallowed_.end());
  } else if (swallow(event)) {
    return;
  }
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
  push("answer " + std::to_string(button), next_serial_++);
  for (auto& l : pending_releases_) push(std::move(l), next_serial_++);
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
  serials_.resize(mark);
  pending_releases_ = std::move(kept);
}

size_t InputRecorder::press_mark() {
  if (edit_.active) commit_edit();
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
  push(event, next_serial_++);
  for (auto& l : pending_releases_) push(std::move(l), next_serial_++);
  pending_releases_.clear();
  last_ticks_ = ticks_;
}

bool InputRecorder::swallow(const std::string& line) {
  std::string key;
  if (line.rfind("keyup ", 0) == 0) key = line;
  else if (line.rfind("up ", 0) == 0) key = "up";
  else return false;
  auto it = std::find(swallowed_.begin(), swallowed_.end(), key);
  if (it == swallowed_.end()) return false;
  swallowed_.erase(it);
  return true;
}

// The lines of serials `from` to `to` become `event`. An "after" line before the first of
// them stays and times the event. Inside, releases of keys pressed before are kept (written
// after the event, or the replay would hold those keys down); presses whose release has not
// come yet are remembered, so that the release is not written either.
void InputRecorder::replace(uint32_t from, uint32_t to, const std::string& event) {
  size_t first = static_cast<size_t>(std::lower_bound(serials_.begin(), serials_.end(), from) - serials_.begin());
  size_t last = static_cast<size_t>(std::upper_bound(serials_.begin(), serials_.end(), to) - serials_.begin());
  last = std::max(first, last);
  size_t start = first;
  if (start < last && lines_[start].rfind("after ", 0) == 0) ++start;
  std::vector<std::string> kept;
  for (size_t i = start; i < last; ++i) {
    const std::string& l = lines_[i];
    if (l.rfind("keyup ", 0) == 0) {
      std::string down = "keydown " + l.substr(6);
      bool before = std::find(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(start), down) !=
                    lines_.begin() + static_cast<std::ptrdiff_t>(start);
      bool inside = std::find(lines_.begin() + static_cast<std::ptrdiff_t>(start),
                              lines_.begin() + static_cast<std::ptrdiff_t>(i), down) != lines_.begin() + static_cast<std::ptrdiff_t>(i);
      if (before && !inside && !swallow(l)) kept.push_back(l);
    } else if (l.rfind("keydown ", 0) == 0 || l.rfind("down ", 0) == 0) {
      bool key = l[0] == 'k';
      std::string release = key ? "keyup " + l.substr(8) : std::string("up");
      bool released = false;
      for (size_t j = i + 1; j < last && !released; ++j)
        released = key ? lines_[j] == release : lines_[j].rfind("up ", 0) == 0;
      if (!released) swallowed_.push_back(release);
    }
  }
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(start), lines_.begin() + static_cast<std::ptrdiff_t>(last));
  serials_.erase(serials_.begin() + static_cast<std::ptrdiff_t>(start), serials_.begin() + static_cast<std::ptrdiff_t>(last));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(start), event);
  serials_.insert(serials_.begin() + static_cast<std::ptrdiff_t>(start), from);
  size_t at = start + 1;
  for (auto& l : kept) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(l));
    serials_.insert(serials_.begin() + static_cast<std::ptrdiff_t>(at), to);
    ++at;
  }
  // Releases already written after the block, of presses the event took.
  for (size_t j = at; j < lines_.size() && !swallowed_.empty();) {
    if (!swallow(lines_[j])) {
      ++j;
      continue;
    }
    size_t drop = j > at && lines_[j - 1].rfind("after ", 0) == 0 && serials_[j - 1] == serials_[j] ? j - 1 : j;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(drop), lines_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    serials_.erase(serials_.begin() + static_cast<std::ptrdiff_t>(drop), serials_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    j = drop;
  }
  // A double click on a list item: its first click is in the double click.
  if (event.rfind("dblclick ", 0) == 0) {
    size_t k = start;
    while (k > 0 && lines_[k - 1].rfind("move ", 0) == 0) --k;
    if (k > 0 && lines_[k - 1] == "select " + event.substr(9)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k) - 1);
      serials_.erase(serials_.begin() + static_cast<std::ptrdiff_t>(k) - 1);
    }
  }
}

void InputRecorder::control_event(uint32_t from, const std::string& event) {
  if (!active_ || !host_ || from == 0) return;
  if (edit_.active) commit_edit();
  replace(from, std::max(from, handling_), event);
}

void InputRecorder::edit_changed(uintptr_t edit, int id, const std::string& text) {
  if (!person_acts()) return;
  if (edit_.active && edit_.edit != edit) commit_edit();
  if (!edit_.active) {
    edit_ = {true, edit, id, handling_, handling_, text};
    return;
  }
  edit_.from = std::min(edit_.from, handling_);
  edit_.to = std::max(edit_.to, handling_);
  edit_.text = text;
}

void InputRecorder::commit_edit() {
  edit_.active = false;
  // Shift or Ctrl pressed just before the typing (capitals, a paste) belongs to it: the text
  // event stands for them as well.
  uint32_t from = edit_.from;
  size_t first = static_cast<size_t>(std::lower_bound(serials_.begin(), serials_.end(), from) - serials_.begin());
  while (first > 0 && (lines_[first - 1] == "keydown 16" || lines_[first - 1] == "keydown 17")) {
    --first;
    from = serials_[first];
  }
  replace(from, edit_.to, "text " + std::to_string(edit_.id) + " " + quoted(cp1252_to_utf8(edit_.text)));
}

void InputRecorder::close() {
  if (!active_) return;
  if (edit_.active) commit_edit();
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
