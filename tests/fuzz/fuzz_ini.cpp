// INI text and the configuration file: any bytes parse, an unedited text writes back byte
// for byte, edits keep every other line, and a configuration of any content builds a drive
// table (its problems reported, nothing else).
#include <cstdint>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/ini_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::dos::IniText ini(bytes);
  ZINTAR_FUZZ_CHECK(ini.bytes() == bytes);
  auto entries = ini.entries("drives");
  ZINTAR_FUZZ_CHECK(entries.size() == ini.keys("drives").size());
  for (const auto& [k, v] : entries) ZINTAR_FUZZ_CHECK(ini.get("drives", k).value_or("\x01") == v);
  ini.set("fuzz", "key", "value");
  ZINTAR_FUZZ_CHECK(ini.get("fuzz", "key").value_or("") == "value");
  ini.remove_key("fuzz", "key");
  ini.remove_section("drives");
  (void)ini.bytes();

  static const bool env = [] {
    ::setenv("XDG_DATA_HOME", (fuzz::scratch_dir() + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (fuzz::scratch_dir() + "/config").c_str(), 1);
    return true;
  }();
  (void)env;
  const std::string config = fuzz::scratch_dir() + "/zintar.ini";
  fuzz::write_file(config, bytes);
  platform::dos::DriveSetup setup;
  setup.config_file = config;
  setup.start_dir = fuzz::scratch_dir();
  platform::dos::configure_drives(setup);
  return 0;
}
