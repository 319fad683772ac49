// Reading text lines from an open file: lines end at CR LF, LF or CR; Ctrl-Z (26) ends the
// text; a line longer than 255 characters gives its first 255 and the rest is skipped.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/dos/file.h"

namespace zintar::data::files {

class TextReader {
 public:
  // Starts at the file's position; the reader owns nothing.
  explicit TextReader(platform::dos::File* file) : file_(file) {}
  // The next line; false (and an empty line) at the end of the text. A read failure ends
  // the text too and leaves its DOS code in error().
  bool next_line(Text& line);
  // True when no character is left before the end of the file or a Ctrl-Z.
  bool at_end();
  uint16_t error() const { return error_; }

 private:
  int peek();  // the next byte, or -1 at the end
  void fill();

  platform::dos::File* file_;
  uint8_t buf_[4096];
  uint32_t len_ = 0, pos_ = 0;
  bool end_ = false;
  uint16_t error_ = 0;
};

}  // namespace zintar::data::files
