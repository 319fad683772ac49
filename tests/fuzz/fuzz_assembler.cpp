// The assembler over any listing text: it never fails unsafely, and what it assembles
// disassembles into a listing that assembles to the same bytes.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tools/asm/listing.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view listing(reinterpret_cast<const char*>(data), size);
  tools::ProgramFile p;
  tools::AsmError error;
  if (!tools::assemble(listing, "<fuzz>", p, error)) return 0;
  ZINTAR_FUZZ_CHECK(p.lines.size() <= 9999);
  for (const std::string& l : p.lines) ZINTAR_FUZZ_CHECK(l.size() <= 254);
  tools::ProgramFile back;
  ZINTAR_FUZZ_CHECK(tools::assemble(tools::disassemble(p), "<fuzz>", back, error));
  ZINTAR_FUZZ_CHECK(back.bytes() == p.bytes());
  return 0;
}
