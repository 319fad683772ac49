/*
 * Moves text between a channel and its DOS file, collecting output in a 128-byte buffer and
 * leaving input to a TextReader, while mode_ decides which calls are allowed. Every open passes
 * through prepare_open() and sets mode_ only once the file is ready. Written bytes reach the file
 * when the buffer fills or at flush() or close(), so a status may concern text from an earlier
 * write.
 */
#include "data/files/text_handle.h"

#include <algorithm>
#include <cstring>

#include "data/files/channels.h"

namespace zintar::data::files {
namespace dos = platform::dos;

uint16_t TextHandle::bind(const Text& name) {
  uint16_t st = mode_ == Mode::kClosed ? 0 : close();
  name_.bind(name);
  return st;
}

void TextHandle::unbind() {
  if (mode_ != Mode::kClosed) close();
  name_ = HandleName{};
}

uint16_t TextHandle::prepare_open() {
  // An unusable name returns before the close, so a file still open stays open.
  if (uint16_t st = name_.check()) return st;
  if (mode_ != Mode::kClosed) close();
  return 0;
}

uint16_t TextHandle::open_input() {
  if (uint16_t st = prepare_open()) return st;
  if (dos::Error e = file_.open(name_.name.view(), dos::kReadOnly); e != dos::kOk) return e;
  reader_ = std::make_unique<TextReader>(&file_);
  mode_ = Mode::kInput;
  return 0;
}

uint16_t TextHandle::open_output() {
  if (uint16_t st = prepare_open()) return st;
  if (dos::Error e = file_.create(name_.name.view()); e != dos::kOk) return e;
  out_len_ = 0;
  mode_ = Mode::kOutput;
  return 0;
}

uint16_t TextHandle::open_append() {
  if (uint16_t st = prepare_open()) return st;
  if (dos::Error e = file_.open(name_.name.view(), dos::kReadWrite); e != dos::kOk) return e;
  uint64_t size = 0;
  dos::Error e = file_.size64(&size);
  if (e == dos::kOk && size > 0) {
    // A 300-byte file is read from 172; a Ctrl-Z at k = 100 cuts it to 272 bytes, where writing
    // then starts.
    uint64_t start = size > 128 ? size - 128 : 0;
    uint8_t tail[128];
    uint32_t got = 0;
    e = file_.seek64(start);
    if (e == dos::kOk) e = file_.read(tail, static_cast<uint32_t>(size - start), &got);
    for (uint32_t k = 0; e == dos::kOk && k < got; ++k) {
      if (tail[k] == 26) {
        size = start + k;
        e = file_.truncate64(size);
        break;
      }
    }
  }
  if (e == dos::kOk) e = file_.seek64(size);
  if (e != dos::kOk) {
    // mode_ is still kClosed, so TextHandle::close() would return kNotOpen and leave the file
    // open.
    file_.close();
    return e;
  }
  out_len_ = 0;
  mode_ = Mode::kOutput;
  return 0;
}

uint16_t TextHandle::flush() {
  if (mode_ != Mode::kOutput || out_len_ == 0) return 0;
  uint32_t put = 0;
  dos::Error e = file_.write(out_, out_len_, &put);
  // What the disk did not take is gone, as with any failed write; the status says so.
  out_len_ = 0;
  return write_status(e);
}

uint16_t TextHandle::close() {
  if (mode_ == Mode::kClosed) return kNotOpen;
  // Must run before mode_ changes, because flush() writes only in kOutput. Its error takes
  // precedence over one from closing the file.
  uint16_t st = flush();
  dos::Error e = file_.close();
  reader_.reset();
  mode_ = Mode::kClosed;
  return st ? st : static_cast<uint16_t>(e);
}

uint16_t TextHandle::write(std::string_view bytes) {
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (mode_ != Mode::kOutput) return kNotOpenForOutput;
  while (!bytes.empty()) {
    // Never 0, since a full buffer is flushed below: 300 bytes into an empty buffer make two
    // writes and leave 44 waiting.
    uint32_t room = kBufferSize - out_len_;
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(room, bytes.size()));
    std::memcpy(out_ + out_len_, bytes.data(), n);
    out_len_ += n;
    bytes.remove_prefix(n);
    if (out_len_ == kBufferSize) {
      if (uint16_t st = flush()) return st;
    }
  }
  return 0;
}

uint16_t TextHandle::read_line(Text& line) {
  line.clear();
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (mode_ != Mode::kInput) return kNotOpenForInput;
  // The end of the text gives an empty line and no error; at_end() tells it from a blank line.
  reader_->next_line(line);
  return reader_->error();
}

uint16_t TextHandle::at_end(bool* end) {
  *end = false;
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (mode_ != Mode::kInput) return kNotOpenForInput;
  *end = reader_->at_end();
  return reader_->error();
}

}  // namespace zintar::data::files
