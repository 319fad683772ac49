// The disassembler over every loadable file: its listing assembles back to the same bytes,
// assemble(disassemble(f)) == f, and every line has a readable form for --trace.
#include <cstdint>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/asm/listing.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  tools::ProgramFile p;
  int message = 0;
  if (!tools::read_program(bytes, p, &message)) return 0;
  std::string listing = tools::disassemble(p);
  tools::ProgramFile back;
  tools::AsmError error;
  if (!tools::assemble(listing, "<fuzz>", back, error)) {
    std::fprintf(stderr, "%s\n", error.text().c_str());
    fuzz::broken("the disassembly assembles");
  }
  ZINTAR_FUZZ_CHECK(back.bytes() == bytes);
  tools::LineFormatter formatter(p.lines);
  for (size_t i = 1; i <= p.lines.size(); ++i) formatter.format(static_cast<int>(i));
  return 0;
}
