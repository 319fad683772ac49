// The state of the file-channel unit, in one place: the channel table, the file mode, the
// pending I/O status and DOS error, and the directory search of the find functions.
#pragma once

#include <array>
#include <cstdint>

#include "core/text.h"
#include "data/files/binary_handle.h"
#include "data/files/channels.h"
#include "data/files/text_handle.h"
#include "platform/dos/find.h"

namespace zintar::data::files {

struct Channel {
  Text name;  // the channel name, as assigned (or renamed)
  TextHandle text;
  BinaryHandle binary;
};

struct FilesState {
  // Nine buffers, 0 to 8; index 0 exists but no command reaches it.
  std::array<Channel, kChannels + 1> channels;
  uint8_t file_mode = 0;
  uint16_t io_status = 0;
  uint16_t dos_error = 0;
  platform::dos::Search search;
  BinaryHandle spare;  // the file-size function's handle
};

// The file-channel unit's state.
FilesState& state();

// The start of a run: every channel closed and unassigned, the file mode 2, no status.
void reset_files();
// Writes out the buffered output of every text handle and closes every handle.
void close_all_channels();

// Trims characters of code 32 and below from both ends of the argument text.
void trim_args();

}  // namespace zintar::data::files
