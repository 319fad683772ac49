// The listings in examples/ assemble and run to their end: the README points newcomers at them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

TEST(Examples, EveryListingAssemblesAndRuns) {
  std::filesystem::path dir = std::filesystem::path(ZINTAR_SOURCE_DIR) / "examples";
  int seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".zas") continue;
    ++seen;
    // Examples that draw wait for a key before they end; the others leave it unused.
    RunOptions opt;
    opt.events = "key 13\n";
    RunResult r = run_listing(read_file(e.path().string()), opt);
    std::string name = e.path().filename().string();
    EXPECT_EQ(r.exit_code, 0) << name << "\n" << r.err;
    EXPECT_TRUE(r.of_type("unimplemented").empty()) << name << "\n" << r.transcript_text();
    // Only the error-box example stops with an error box.
    bool error_box = r.transcript_text().find("\"style\":16") != std::string::npos;
    EXPECT_EQ(error_box, name == "errorbox.zas") << name << "\n" << r.transcript_text();
  }
  EXPECT_GT(seen, 0) << "no listings found in " << dir;
}

}  // namespace
}  // namespace zintar::test
