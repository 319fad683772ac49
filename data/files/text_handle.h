// A channel's text handle: a buffered text file bound to a name, open for input, for
// output, or closed. Every operation returns the I/O status it leaves (0 for success).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/text.h"
#include "data/files/handle_name.h"
#include "data/files/text_reader.h"
#include "platform/dos/file.h"

namespace zintar::data::files {

class TextHandle {
 public:
  enum class Mode : uint8_t { kClosed, kInput, kOutput };

  // Binds the handle to a name; an open handle is closed first (its output written out).
  // Returns the status of that close (0 when it was closed already).
  uint16_t bind(const Text& name);
  void unbind();  // back to the state at the start of a run: closed, never assigned
  // The file was renamed: the handle carries the new name and stays as it is.
  void set_name(const Text& name) { name_.bind(name); }
  const HandleName& name() const { return name_; }
  Mode mode() const { return mode_; }

  uint16_t open_input();   // an existing file, from its start
  uint16_t open_output();  // created, or truncated
  // An existing file, at its end; an end-of-file mark (Ctrl-Z) in its last 128 bytes and
  // whatever follows it are removed first, so that the new text is not hidden behind it.
  uint16_t open_append();
  uint16_t close();        // writes the buffered output, then closes

  uint16_t write(std::string_view bytes);
  uint16_t read_line(Text& line);
  // *end: no character left before the end of the file or a Ctrl-Z.
  uint16_t at_end(bool* end);
  // Writes the buffered output out (the end of a run calls it for every channel).
  uint16_t flush();

  platform::dos::File& file() { return file_; }

 private:
  uint16_t prepare_open();

  HandleName name_;
  Mode mode_ = Mode::kClosed;
  platform::dos::File file_;
  std::unique_ptr<TextReader> reader_;
  // Output is collected in a buffer of 128 bytes and written when it is full.
  static constexpr uint32_t kBufferSize = 128;
  uint8_t out_[kBufferSize];
  uint32_t out_len_ = 0;
};

}  // namespace zintar::data::files
