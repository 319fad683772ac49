// A channel's binary handle: an untyped file with records of one byte, bound to a name,
// with its own byte position. Every operation returns the I/O status it leaves.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "data/files/handle_name.h"
#include "platform/dos/file.h"

namespace zintar::data::files {

class BinaryHandle {
 public:
  // Binds the handle to a name; an open handle is closed first.
  void bind(const Text& name);
  void unbind();
  const HandleName& name() const { return name_; }
  bool is_open() const { return file_.is_open(); }

  // Opens the existing file in the file mode; a file that does not exist is created
  // (empty). Any other failure (access denied, sharing) leaves the file as it was and the
  // handle closed.
  uint16_t open(uint8_t mode);
  // Opens the existing file for reading only, never creating it.
  uint16_t open_existing_for_reading();
  uint16_t close();
  uint16_t write_byte(uint8_t b);
  // 100 at the end of the file (*b is then 0).
  uint16_t read_byte(uint8_t* b);
  // Bytes from the start; a negative offset is refused (25, seek error).
  uint16_t seek(int32_t offset);
  uint16_t position(uint32_t* pos) const;
  uint16_t size(uint32_t* bytes) const;

  platform::dos::File& file() { return file_; }

 private:
  HandleName name_;
  platform::dos::File file_;
};

}  // namespace zintar::data::files
