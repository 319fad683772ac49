// The program loader over any bytes: parsing never fails unsafely, a file is read no
// further than the largest program, and reading it through the file reader gives the same
// result as parsing the whole file.
#include <cstdint>
#include <vector>

#include "core/loader.h"
#include "tests/fuzz/fuzz_support.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  core::LoadResult whole = core::parse_program(bytes, 0, bytes.size());
  ZINTAR_FUZZ_CHECK(whole.message == 0 || whole.message == 905 || whole.message == 901 || whole.message == 902 ||
                    whole.message == 906);
  ZINTAR_FUZZ_CHECK(whole.lines.size() <= 9999);
  const std::string path = fuzz::scratch_dir() + "/PROG.ZIN";
  fuzz::write_file(path, data, size);
  std::vector<uint8_t> read;
  bool read_error = false;
  ZINTAR_FUZZ_CHECK(core::read_program_file(path, 0, UINT64_MAX, read, read_error));
  ZINTAR_FUZZ_CHECK(read.size() <= core::kMaxProgramBytes);
  core::LoadResult part = core::parse_program(read, 0, read.size());
  ZINTAR_FUZZ_CHECK(part.message == whole.message);
  ZINTAR_FUZZ_CHECK(part.lines == whole.lines);
  return 0;
}
