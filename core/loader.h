// The program file and its loader.
//
// A program file is a 32-byte header (byte 0 = 32, "QZD-ZINTAR3" at bytes 1..11, the key pair
// at bytes 20..21) followed by line records: a length byte L (0..254) and L bytes XORed with
// the line key. A program bound to the runtime executable stands at the end of a copy of it,
// followed by a 12-byte trailer: "ZINTBIND" and the 32-bit little-endian offset of its header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

namespace zintar::core {

constexpr char kMagic[] = "QZD-ZINTAR3";
constexpr char kBindTag[] = "ZINTBIND";
constexpr int kHeaderSize = 32;
constexpr int kTrailerSize = 12;

// The program-file extension of this build: appended to a program name without ".", and
// the filter of the file-open dialog.
const char* default_extension();
const char* dialog_filter();

// The line key of a header's key pair: 0 for two blanks, else the OR of the two bytes.
uint8_t line_key(uint8_t k20, uint8_t k21);

// The line key of a 32-byte header as the loader reads it: the key pair is taken from the
// header read as a text of length byte 0, so a short length byte leaves it unread (0).
uint8_t header_key(const uint8_t* header);

// The offset of a bound program in an executable's bytes, 0 when there is none.
uint32_t bound_offset(const std::string& exe_path, uint64_t* trailer_start = nullptr);

// Where the program stands in a file's bytes: a program file starts at 0; a copy of the
// runtime made by zintbind carries it before its trailer; an old bound executable of the
// original platform (an "MZ" executable) holds the 32-bit little-endian offset of an
// appended program at 0x70, and the program runs to the end of the file. The offset must lie
// inside the file, after that field, and point at a program header. False when none is found
// (offset 0 and the whole file are left for the caller to reject).
bool locate_program(const std::vector<uint8_t>& bytes, uint64_t& offset, uint64_t& end);
constexpr uint32_t kOldBoundOffsetField = 0x70;
// The same for a file on disk without reading all of it: the offset and end of a program an
// executable carries (by zintbind's trailer or the old field at 0x70); false when it has none.
bool embedded_program(const std::string& path, uint64_t& offset, uint64_t& end);

// Reads a whole file: false when it cannot be opened (a directory cannot either);
// `read_error` tells that reading stopped on an error before the end of the file.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out, bool& read_error);

// The most bytes after the header offset that loading ever looks at: the header, 9999 line
// records of at most 1 + 254 bytes, and what decides between the last line and a failure
// (one record more is message 901, a length byte 255 message 902).
constexpr uint64_t kMaxProgramBytes = kHeaderSize + static_cast<uint64_t>(9999) * 256 + 1;

// Reads a program file for loading: the header at `offset` first, and only when it is a
// program header the records after it, up to `end` and never more than kMaxProgramBytes, so
// that a huge file or an endless device costs no more than the largest program. `out` starts
// with the header. False when the file cannot be opened (a directory cannot either);
// `read_error` tells that reading stopped on an error.
bool read_program_file(const std::string& path, uint64_t offset, uint64_t end, std::vector<uint8_t>& out,
                       bool& read_error);

// True when a 32-byte header carries the program magic.
bool program_header(const uint8_t* header);

// What loading found, for the loader and for tools that read program files.
struct LoadResult {
  int message = 0;            // 0 on success, else 905, 901, 906 or 902
  uint8_t header[kHeaderSize] = {};
  uint8_t key = 0;
  std::vector<Text> lines;    // unscrambled, lines[0] = line 1
};
// Reads a program from `bytes` (header at `offset`, records up to `end`).
LoadResult parse_program(const std::vector<uint8_t>& bytes, uint64_t offset, uint64_t end);

// The loader: finds the program (bound, named by parameter 1, or chosen in the file-open
// dialog), reads it into the line table, or shows its box and halts with exit code 1 or 2.
void load_program();

}  // namespace zintar::core
