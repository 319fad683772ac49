// The file channels #1 to #8 as other units use them: the pending I/O status and DOS error,
// the file mode, and text transfer through a channel's text handle (PRINT #n and INPUT #n).
//
// I/O status rules: a failing file operation records its number in the I/O status instead
// of stopping the program (2 file not found, 3 path not found, 5 access denied, 15 invalid
// drive, 100 read past end, 101 disk write error, 102 channel not assigned, 103 not open,
// 104 not open for input, 105 not open for output, other DOS codes as DOS numbers them).
// While the I/O status is not 0, reads and writes through any text handle are skipped: they
// transfer nothing and leave the status as it is. Reading the I/O-status system variable
// (take_io_status) gives the status OR the DOS error and resets both.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace zintar::data::files {

constexpr int kChannels = 8;

// The I/O status numbers of the file layer itself (the others are DOS error codes).
constexpr uint16_t kReadPastEnd = 100;
constexpr uint16_t kDiskWriteError = 101;
constexpr uint16_t kNotAssigned = 102;
constexpr uint16_t kNotOpen = 103;
constexpr uint16_t kNotOpenForInput = 104;
constexpr uint16_t kNotOpenForOutput = 105;

uint16_t io_status();
void set_io_status(uint16_t code);
uint16_t dos_error();
void set_dos_error(uint16_t code);
// The I/O status OR the DOS error; both are reset to 0.
uint16_t take_io_status();

// The access mode (and sharing bits) with which binary handles and the table engine open
// existing files: 0 read only, 1 write only, 2 read and write. 0 while the program file is
// loaded, 2 when the run starts, then what the file-mode command sets.
uint8_t file_mode();

// Reads a channel number up to `sep`. When the argument text begins with "#" (as PRINT #n
// and INPUT #n have it), the "#" is removed and characters of code 32 and below are trimmed
// from both ends of the rest first. A number outside 1..8 raises RuntimeError 210 and gives 0 (when the error
// returns); the caller then touches no channel.
int read_channel_number(uint8_t sep);

// Writes bytes through channel n's text handle (buffered; the handle's close, the next
// full buffer and the end of the run write them out). Sets 103 when the handle is not
// open, 105 when it is open for input, 101 when the disk takes fewer bytes.
void channel_write(int n, std::string_view bytes);
// Ends a record: CR LF.
void channel_write_line_end(int n);
// Reads one line through channel n's text handle, without its line end (CR LF, LF or CR);
// a line longer than 255 characters gives its first 255, and the rest of it is skipped.
// Ctrl-Z ends the file. At the end of the file the line is empty. Returns false when
// nothing was read because the I/O status was set before or by this read (103 not open,
// 104 open for output).
bool channel_read_line(int n, Text& line);

}  // namespace zintar::data::files
