/*
 * Converts between a program file's bytes and its lines in memory, which are held unscrambled.
 * bytes() joins the header and the line records, using the key taken from that same header, and
 * read_program() fills the structure from a program file or a bound executable.
 */
#include <cstring>

#include "core/loader.h"
#include "tools/asm/listing.h"

namespace zintar::tools {

void standard_header(uint8_t out[32], uint8_t k20, uint8_t k21) {
  std::memset(out, 0, 32);
  out[0] = 32;
  std::memcpy(out + 1, "QZD-ZINTAR3 DATEI", 17);
  out[18] = 0x1A;
  out[19] = 0x00;
  out[20] = k20;
  out[21] = k21;
}

uint8_t ProgramFile::key() const { return core::header_key(header); }

std::vector<uint8_t> ProgramFile::bytes() const {
  std::vector<uint8_t> out(header, header + 32);
  uint8_t k = key();
  for (const std::string& l : lines) {
    // The length byte stays unscrambled; the text after it is XORed with k.
    out.push_back(static_cast<uint8_t>(l.size()));
    for (char c : l) out.push_back(static_cast<uint8_t>(c) ^ k);
  }
  return out;
}

bool read_program(const std::vector<uint8_t>& bytes, ProgramFile& out, int* message) {
  // A bound executable (ours or an old one) is read as the program it carries.
  uint64_t offset = 0, end = bytes.size();
  core::locate_program(bytes, offset, end);
  core::LoadResult r = core::parse_program(bytes, offset, end);
  if (message) *message = r.message;
  // A failed load leaves out as it was.
  if (r.message != 0) return false;
  std::memcpy(out.header, r.header, 32);
  out.lines.clear();
  for (const Text& t : r.lines) out.lines.push_back(t.str());
  return true;
}

}  // namespace zintar::tools
