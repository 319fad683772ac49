// The fuzz targets replay their seed corpora (tests/fuzz/corpus/TARGET/) and their regression
// inputs (tests/fuzz/regressions/TARGET/, one file per finding) in the normal test run: a
// broken property aborts, a sanitizer finding fails the sanitizer build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

extern "C" {
// All targets link into one test binary, so each needs an entry point name of its own. C linkage
// carries no parameter types, so the linker won't notice a signature that differs from the
// definition.
int zintar_fuzz_loader(const uint8_t*, size_t);
int zintar_fuzz_disassembler(const uint8_t*, size_t);
int zintar_fuzz_assembler(const uint8_t*, size_t);
int zintar_fuzz_events(const uint8_t*, size_t);
int zintar_fuzz_ini(const uint8_t*, size_t);
int zintar_fuzz_tables(const uint8_t*, size_t);
int zintar_fuzz_program(const uint8_t*, size_t);
int zintar_fuzz_bmp(const uint8_t*, size_t);
int zintar_fuzz_icons(const uint8_t*, size_t);
int zintar_fuzz_line_cache(const uint8_t*, size_t);
}

namespace {

namespace fs = std::filesystem;

// `name` serves both as the input directory's name and as the test's suffix, so it must be unique
// and hold only letters, digits and underscores, as in line_cache.
struct Target {
  const char* name;
  int (*one_input)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"loader", zintar_fuzz_loader}, {"disassembler", zintar_fuzz_disassembler},
    {"assembler", zintar_fuzz_assembler}, {"events", zintar_fuzz_events},
    {"ini", zintar_fuzz_ini}, {"tables", zintar_fuzz_tables},
    {"program", zintar_fuzz_program}, {"bmp", zintar_fuzz_bmp}, {"icons", zintar_fuzz_icons},
    {"line_cache", zintar_fuzz_line_cache},
};

// GoogleTest finds this by argument-dependent lookup; without it a parameter would print as the
// struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class Replay : public ::testing::TestWithParam<Target> {};

TEST_P(Replay, SeedsAndRegressionsPass) {
  const Target& t = GetParam();
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    fs::path dir = fs::path(ZINTAR_FUZZ_DIR) / kind / t.name;
    // A target without regressions has no such directory and still passes on its corpus alone.
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(e.path().string());
      EXPECT_EQ(t.one_input(bytes.data(), bytes.size()), 0);
      ++inputs;
    }
  }
  // Counts both directories together, so a misspelt name or an empty corpus fails instead of
  // passing with nothing replayed.
  EXPECT_GT(inputs, 0) << "no seeds for " << t.name;
}

// Yields names such as Fuzz/Replay.SeedsAndRegressionsPass/loader, so one target can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

}  // namespace
