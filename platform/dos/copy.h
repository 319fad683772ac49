// Copying a file by DOS names, in blocks through a buffer of the caller's size. The copy
// does not carry over the source's date, time or attributes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zintar::platform::dos {

struct CopyResult {
  // kStopped: the run was told to stop on the way (platform/host/stop_check.h); the
  // incomplete destination is deleted.
  enum Stage : uint8_t { kDone, kOpenSource, kCreateDestination, kRead, kWrite, kStopped };
  Stage stage = kDone;  // where the copy failed
  Error error = kOk;
};

// Copies `from` onto `to` (created, or truncated when it exists). A copy of a file onto
// itself is refused at kCreateDestination with 5 before anything is written. A write that
// stops short (a full disk) fails at kWrite, and the incomplete destination is deleted.
CopyResult copy_file(std::string_view from, std::string_view to, uint32_t buffer_size = 16384);

}  // namespace zintar::platform::dos
