// The events file of headless runs: any text is read or refused with a line, and what is
// read holds numbers in their ranges only.
#include <cstdint>
#include <string>

#include "platform/host/events.h"
#include "tests/fuzz/fuzz_support.h"

using namespace zintar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::EventScript script;
  std::string error;
  bool ok = script.load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.events", error);
  ZINTAR_FUZZ_CHECK(ok == error.empty());
  if (!ok) ZINTAR_FUZZ_CHECK(error.rfind("fuzz.events:", 0) == 0);
  while (!script.exhausted()) {
    const platform::ScriptEvent* e = script.peek();
    ZINTAR_FUZZ_CHECK(e->after >= 0 && e->after <= 2147483647);
    for (int i = 0; i < 3 && e->after > 0; ++i) script.tick();
    script.pop();
  }
  return 0;
}
