// Old bound executables: an MZ executable of our own making whose 32-bit value at 0x70 is the
// offset of an appended program. The runtime runs the program in it, zintasm disassembles it
// and zintbind --extract takes it out; a bad offset is rejected by all three.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

constexpr char kListing[] = "MSGBOX \"Aus der alten Datei\",\"Alt\",0\n";

std::string program_bytes() {
  auto b = assemble_or_fail(kListing).bytes();
  return std::string(b.begin(), b.end());
}

void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A minimal MZ executable: the "MZ" signature, a stub of `stub_size` bytes (the offset field
// at 0x70 inside it, so at least 0x74 bytes), then the program; `offset` is what 0x70 holds.
std::string old_executable(const std::string& program, size_t stub_size, uint32_t offset) {
  std::string exe(stub_size, '\0');
  exe[0] = 'M';
  exe[1] = 'Z';
  exe[2] = static_cast<char>(stub_size % 512);  // bytes in the last page, as a DOS linker writes it
  exe[4] = static_cast<char>((stub_size + 511) / 512);
  exe[8] = 4;  // header paragraphs
  put32(exe, 0x70, offset);
  return exe + program;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

TEST(OldBoundExecutable, RunsDisassemblesAndExtracts) {
  const std::string prog = program_bytes();
  for (size_t stub : {size_t{0x80}, size_t{0x200}}) {
    std::string dir = make_temp_dir("oldexe");
    std::string exe = dir + "/OLD.EXE";
    write_file(exe, old_executable(prog, stub, static_cast<uint32_t>(stub)));

    RunOptions opt;
    opt.events = "answer 1\n";
    RunResult run = run_file(exe, opt);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.of_type("msgbox").size(), 1u) << run.transcript_text();
    EXPECT_NE(run.of_type("msgbox")[0].find("Aus der alten Datei"), std::string::npos);

    RunResult dis = run_command({ZINTASM_EXE, "-d", exe});
    EXPECT_EQ(dis.exit_code, 0) << dis.err;
    EXPECT_EQ(dis.out, kListing);
    RunResult by_content = run_command({ZINTASM_EXE, exe, "-o", dir + "/OUT.zas"});
    EXPECT_EQ(by_content.exit_code, 0) << by_content.err;
    EXPECT_EQ(read_file(dir + "/OUT.zas"), kListing);

    RunResult ex = run_command({ZINTBIND_EXE, "--extract", exe, dir + "/PROG.ZIN"});
    EXPECT_EQ(ex.exit_code, 0) << ex.err;
    EXPECT_EQ(read_file(dir + "/PROG.ZIN"), prog);
  }
}

TEST(Zintbind, BindsTheRuntimeWithoutDebugInformation) {
  // By default zintbind copies the runtime stripped of debug information (made beside the
  // runtime at build time); the bound program still runs what it carries.
  std::string dir = make_temp_dir("bound_small");
  write_file(dir + "/P.ZIN", program_bytes());
  RunResult b = run_command({ZINTBIND_EXE, dir + "/P.ZIN", dir + "/bound"});
  ASSERT_EQ(b.exit_code, 0) << b.err;
  std::string bound = read_file(dir + "/bound");
  EXPECT_EQ(bound.find(".debug_info"), std::string::npos) << "the bound runtime carries debug information";
  EXPECT_LE(bound.size(), read_file(ZINTAR_EXE).size());
  RunResult r = run_command({dir + "/bound", "--headless"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("Aus der alten Datei"), std::string::npos) << r.err;
  // --help explains the loader's rule for a bound program's first parameter.
  RunResult h = run_command({ZINTBIND_EXE, "--help"});
  EXPECT_NE(h.out.find("first parameter that begins\nwith a letter"), std::string::npos) << h.out;
}

TEST(OldBoundExecutable, ExtractsFromOurOwnBoundRuntime) {
  std::string dir = make_temp_dir("bound");
  write_file(dir + "/P.ZIN", program_bytes());
  ASSERT_EQ(run_command({ZINTBIND_EXE, "--runtime", ZINTAR_EXE, dir + "/P.ZIN", dir + "/bound"}).exit_code, 0);
  RunResult ex = run_command({ZINTBIND_EXE, "--extract", dir + "/bound", dir + "/BACK.ZIN"});
  EXPECT_EQ(ex.exit_code, 0) << ex.err;
  EXPECT_EQ(read_file(dir + "/BACK.ZIN"), program_bytes());
  RunResult dis = run_command({ZINTASM_EXE, "-d", dir + "/bound"});
  EXPECT_EQ(dis.exit_code, 0) << dis.err;
  EXPECT_EQ(dis.out, kListing);
  // A program file carries no program of its own to extract; --extract takes no runtime.
  EXPECT_EQ(run_command({ZINTBIND_EXE, "--extract", dir + "/P.ZIN", dir + "/X.ZIN"}).exit_code, 1);
  EXPECT_EQ(run_command({ZINTBIND_EXE, "--extract", "--runtime", ZINTAR_EXE, dir + "/bound", dir + "/X.ZIN"}).exit_code,
            64);
  EXPECT_FALSE(exists(dir + "/X.ZIN"));
}

// Offsets that do not point at a program inside the file: the runtime rejects the file as no
// program file (exit code 1), zintbind writes nothing and zintasm does not take it for one.
TEST(OldBoundExecutable, BadOffsetsAreRejected) {
  const std::string prog = program_bytes();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"offset beyond the end", old_executable(prog, 0x80, 0x10000)},
      {"offset at the very end", old_executable(prog, 0x80, 0x80 + static_cast<uint32_t>(prog.size()))},
      {"header cut short", old_executable(prog, 0x80, 0x80).substr(0, 0x80 + 20)},
      {"offset past the header", old_executable(prog, 0x80, 0x81)},
      {"offset before the program", old_executable(prog, 0x80, 0x7C)},
      {"offset zero", old_executable(prog, 0x80, 0)},
      {"offset inside the field", old_executable(prog, 0x80, 0x70)},
      {"no MZ signature", "XY" + old_executable(prog, 0x80, 0x80).substr(2)},
      {"file too short for the field", old_executable(prog, 0x80, 0x80).substr(0, 0x72)},
      {"huge offset", old_executable(prog, 0x80, 0xFFFFFFF0u)},
  };
  for (const auto& c : cases) {
    std::string dir = make_temp_dir("badexe");
    std::string exe = dir + "/OLD.EXE";
    write_file(exe, c.bytes);
    RunOptions opt;
    opt.events = "answer 1\n";
    RunResult run = run_file(exe, opt);
    EXPECT_EQ(run.exit_code, 1) << c.what << "\n" << run.transcript_text();
    RunResult ex = run_command({ZINTBIND_EXE, "--extract", exe, dir + "/PROG.ZIN"});
    EXPECT_EQ(ex.exit_code, 1) << c.what;
    EXPECT_FALSE(exists(dir + "/PROG.ZIN")) << c.what;
    RunResult dis = run_command({ZINTASM_EXE, "-d", exe});
    EXPECT_EQ(dis.exit_code, 1) << c.what;
  }
}

}  // namespace
}  // namespace zintar::test
