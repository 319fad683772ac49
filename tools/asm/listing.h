// Program listings: the readable form of a program file.
//
// One program line per listing line; indentation is free, blank lines and lines starting
// with ";" are not program lines. A line is a mnemonic of the command table followed by one
// blank and the line's argument text, written as it is stored with these forms:
//
//   @NAME(            a built-in function call (the "(" is not stored)
//   @name( / @#L(     a call of the user function defined by DEFFN name (or on line L)
//   %NAME &NAME !NAME $NAME   a system variable: type character and mnemonic
//   {XX}              any byte, in hexadecimal ("{7B}" for a literal "{")
//   "..."             a string literal: only {XX} is read inside it
//
// and these line forms:
//
//   NAME:                        a label line (NOP with the text "NAME:")
//   @NAME(...)                   a function called as a statement (EVAL)
//   PROC name                    a procedure head; CALL name args calls it (CALL #L args by line)
//   DEFFN name n)body            a user function with n parameters
//   WHEN cond: LINE              single-line conditionals; LINE is a listing line
//   UNLESS cond: LINE
//   .key XX YY                   the header's key pair (hex): lines are scrambled with XX OR YY
//   .header HEX                  all 32 header bytes, for files with an unusual header
//   .raw TT TEXT                 a line given by its token (hex) and bytes, TEXT read with {XX} only
//
// Texts are UTF-8 in the listing and Windows-1252 in the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintar::tools {

// A program file in memory: its header and its lines as they run (unscrambled).
struct ProgramFile {
  uint8_t header[32] = {};
  std::vector<std::string> lines;
  // Filled by the assembler: the listing line (1-based) each program line came from.
  std::vector<int> listing_lines;
  uint8_t key() const;
  // The file's bytes: header and scrambled line records.
  std::vector<uint8_t> bytes() const;
};

// The header the compiler writes, with a key pair.
void standard_header(uint8_t out[32], uint8_t k20 = ' ', uint8_t k21 = ' ');

// Reads a program file's bytes; false (and the loader's message number) when it would not
// load.
bool read_program(const std::vector<uint8_t>& bytes, ProgramFile& out, int* message = nullptr);

struct AsmError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  std::string text() const;  // "FILE:LINE:COL: message"
};

// The token that procedure calls written with CALL get, and the one of user-function calls.
constexpr uint8_t kCallToken = 1;
constexpr uint8_t kUserFunctionToken = 0x60;

bool assemble(std::string_view listing, const std::string& file_name, ProgramFile& out, AsmError& error);

// Like assemble(), but notes every line that fails instead of stopping at the first; a
// failing line is left empty in `out`, so that the others keep their line numbers.
bool assemble_collecting(std::string_view listing, const std::string& file_name, ProgramFile& out,
                         std::vector<AsmError>& errors);

// The line map zintasm writes beside a program (PROGRAM.map, e.g. "demo.ZIN.map"), so that
// the runtime can name listing lines next to program lines. Text, one record a line:
//   zintasm line map 1        the first line, as it stands
//   listing NAME              the listing's path as zintasm was given it
//   P L                       program line P came from listing line L (one per program line)
std::string line_map_text(const ProgramFile& program, const std::string& listing_name);
// Reads a map; false when the text is no line map. `lines[P-1]` is the listing line of P.
bool parse_line_map(std::string_view text, std::string& listing_name, std::vector<int>& lines);

// A listing from which assemble() rebuilds the same bytes.
std::string disassemble(const ProgramFile& program);

// Readable text of single lines of a loaded program (for --trace): names of procedures and
// user functions come from the whole program.
class LineFormatter {
 public:
  explicit LineFormatter(const std::vector<std::string>& lines);
  ~LineFormatter();
  std::string format(int line) const;  // 1-based

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace zintar::tools
