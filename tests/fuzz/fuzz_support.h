// Helpers of the fuzz targets: a scratch directory of the process, files written into it,
// and the check that stops the run on a broken property (libFuzzer reports the input).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zintar::fuzz {

// A directory of this process, made once, for the files an input becomes.
const std::string& scratch_dir();
void write_file(const std::string& path, const uint8_t* data, size_t size);
inline void write_file(const std::string& path, const std::string& bytes) {
  write_file(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Maps drive Z: onto the host's root (and nothing else), so that host paths reach the DOS
// layer as they do in the tests.
void map_host_root();

[[noreturn]] inline void broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}
#define ZINTAR_FUZZ_CHECK(cond) \
  do {                          \
    if (!(cond)) ::zintar::fuzz::broken(#cond); \
  } while (0)

}  // namespace zintar::fuzz
