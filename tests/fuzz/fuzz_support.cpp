#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/drives.h"

namespace zintar::fuzz {

const std::string& scratch_dir() {
  // Kept for the whole process (never destroyed), so that the exit handler that removes the
  // directory can still name it.
  static const std::string* dir = [] {
    auto* d = new std::string(
        (std::filesystem::temp_directory_path() / ("zintar-fuzz-" + std::to_string(::getpid()))).string());
    std::filesystem::create_directories(*d);
    // Removed when the fuzzer ends (the children of the program target leave with _exit).
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch_dir(), ec);
    });
    return d;
  }();
  return *dir;
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void map_host_root() {
  static const bool done = [] {
    platform::dos::DriveSetup setup;
    setup.defaults = false;
    setup.drives = {{'Z', "/"}};
    platform::dos::configure_drives(setup);
    return true;
  }();
  (void)done;
}

}  // namespace zintar::fuzz
