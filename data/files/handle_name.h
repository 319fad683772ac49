// The name a channel handle is bound to. A handle holds at most 79 characters of a name;
// a longer name is kept whole but marked, so that every open of the handle fails with
// "path not found" rather than reaching a file whose name is the cut-off one.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/dos/dos_error.h"

namespace zintar::data::files {

constexpr int kMaxHandleName = 79;

struct HandleName {
  enum State : uint8_t { kUnassigned, kBound, kTooLong };
  State state = kUnassigned;
  Text name;

  void bind(const Text& t) {
    name = t;
    state = t.size() > kMaxHandleName ? kTooLong : kBound;
  }
  // 0 when the name can be used, else the I/O status of trying: 102 never assigned,
  // 3 too long.
  uint16_t check() const { return state == kUnassigned ? 102 : state == kTooLong ? 3 : 0; }
};

// The I/O status a failed write through a handle leaves: a write the disk took only in
// part is the disk write error (101); other DOS errors stay as they are.
inline uint16_t write_status(platform::dos::Error e) {
  return e == platform::dos::kDiskFull ? uint16_t{101} : static_cast<uint16_t>(e);
}

}  // namespace zintar::data::files
