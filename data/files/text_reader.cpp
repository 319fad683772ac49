#include "data/files/text_reader.h"

#include "platform/host/stop_check.h"

namespace zintar::data::files {
namespace {
constexpr int kCtrlZ = 26;
}

void TextReader::fill() {
  if (end_ || pos_ < len_) return;
  // The rest of an overlong line is skipped block by block; on a source without an end (a
  // device) only a stop of the run ends that, so each block asks for one.
  if (platform::stop_requested()) {
    len_ = pos_ = 0;
    end_ = true;
    return;
  }
  uint32_t got = 0;
  platform::dos::Error e = file_->read(buf_, sizeof buf_, &got);
  if (e != platform::dos::kOk) error_ = e;
  len_ = got;
  pos_ = 0;
  if (got == 0) end_ = true;
}

int TextReader::peek() {
  fill();
  if (pos_ >= len_) return -1;
  return buf_[pos_] == kCtrlZ ? -1 : buf_[pos_];
}

bool TextReader::at_end() { return peek() < 0; }

bool TextReader::next_line(Text& line) {
  line.clear();
  if (peek() < 0) return false;
  for (;;) {
    int c = peek();
    if (c < 0) return true;
    ++pos_;
    if (c == '\n') return true;
    if (c == '\r') {
      if (peek() == '\n') ++pos_;
      return true;
    }
    line.push_back(static_cast<uint8_t>(c));  // beyond 255 characters nothing is kept
  }
}

}  // namespace zintar::data::files
