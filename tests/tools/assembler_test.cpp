// The assembler and disassembler: the listing forms, errors with their position, and the
// round trip assemble(disassemble(f)) == f for any loadable file.
#include <gtest/gtest.h>

#include <random>

#include "core/tokens.h"
#include "tests/support/run.h"
#include "tools/asm/listing.h"

namespace zintar::tools {
namespace {

ProgramFile asm_ok(const std::string& listing) {
  ProgramFile p;
  AsmError e;
  EXPECT_TRUE(assemble(listing, "t.zas", p, e)) << e.text();
  return p;
}

std::string line_bytes(const std::string& listing, int line = 1) {
  ProgramFile p = asm_ok(listing);
  return static_cast<int>(p.lines.size()) >= line ? p.lines[line - 1] : "";
}

TEST(Assembler, LineForms) {
  struct Case {
    const char* listing;
    std::string bytes;
  } cases[] = {
      {"PRINT 1", "\xA2" "1"},
      {"  end", "\xBF"},
      {"LOOP:", "\xFE" "LOOP:"},
      {"@ADD(1,2)", "\x40@\x81" "1,2)"},
      {"LET A%=@SUB(%MOUSEX,1)", "\xCE" "A%=@\x82\x25\x89,1)"},
      {"LET S$=\"@ADD( %MOUSEX\"", "\xCE" "S$=\"@ADD( %MOUSEX\""},
      {"LET S$=\"Grüße\"", "\xCE" "S$=\"Gr\xFC\xDF" "e\""},
      {"PRINT {7B}{01}", "\xA2{\x01"},
      {"LET X%=$1F", "\xCE" "X%=$1F"},
      {"WHEN @EQ(A%,1): PRINT \"x:y\"", "\x81@\x8A" "A%,1):\xA2\"x:y\""},
      {".raw 05 @ADD(", "\x05@ADD("},
  };
  for (const auto& c : cases) EXPECT_EQ(line_bytes(c.listing), c.bytes) << c.listing;
}

TEST(Assembler, ProceduresAndUserFunctionsResolveToLines) {
  ProgramFile p = asm_ok("CALL SHOW 1,2\nEND\nPROC SHOW\nENDPROC\nDEFFN TWICE 1)@MUL(@PAR%(1),2)\nLET A%=@TWICE(3)\n");
  EXPECT_EQ(p.lines[0], std::string("\x01\x03\x00" "1,2", 6));
  EXPECT_EQ(p.lines[4], std::string("\x83TWIC1)@\x83@\x25" "1),2)"));
  EXPECT_EQ(p.lines[5], std::string("\xCE" "A%=@\x60\x05\x00" "3)", 10));
}

TEST(Assembler, KeyScramblesLines) {
  ProgramFile p = asm_ok(".key 41 02\nEND\n");
  std::vector<uint8_t> b = p.bytes();
  EXPECT_EQ(b[20], 0x41);
  EXPECT_EQ(b[21], 0x02);
  EXPECT_EQ(b[33], 0xBF ^ 0x43);
}

TEST(Assembler, ErrorsNameFileLineAndColumn) {
  struct Case {
    const char* listing;
    const char* where;
  } cases[] = {
      {"END\n  FOO 1\n", "t.zas:2:3: unknown command FOO"},
      {"PRINT @NOSUCH(1)\n", "t.zas:1:7: unknown function NOSUCH"},
      {"CALL NOWHERE\n", "t.zas:1:6: unknown procedure NOWHERE"},
      {"PRINT {7X}\n", "t.zas:1:7: bad escape"},
      {"WHEN 1 PRINT\n", "t.zas:1:6: WHEN needs a condition"},
      {".key 41\n", "t.zas:1:6: .key needs two hex bytes"},
  };
  for (const auto& c : cases) {
    ProgramFile p;
    AsmError e;
    EXPECT_FALSE(assemble(c.listing, "t.zas", p, e)) << c.listing;
    EXPECT_EQ(e.text().rfind(c.where, 0), 0u) << e.text();
  }
}

TEST(Disassembler, ReadableListingRoundTrips) {
  const char* listing =
      "DECLARE I%,S$\n"
      "LET I%=0\n"
      "WHILE @LT(I%,3)\n"
      "INC I%\n"
      "WEND\n"
      "WHEN @EQ(I%,3): MSGBOX \"drei\",\"Grüße\",0\n"
      "CALL SHOW 1\n"
      "LET I%=@DBL(2)\n"
      "END\n"
      "PROC SHOW\n"
      "LABEL1:\n"
      "ENDPROC\n"
      "DEFFN DBL 1)@MUL(@PAR%(1),2)\n";
  ProgramFile p = asm_ok(listing);
  EXPECT_EQ(disassemble(p), listing);
}

// Any loadable file comes back byte for byte, whatever its lines hold.
TEST(Disassembler, RandomFilesRoundTrip) {
  std::mt19937 rng(12345);
  for (int file = 0; file < 200; ++file) {
    ProgramFile p;
    standard_header(p.header, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
    if (file % 7 == 0) p.header[25] = static_cast<uint8_t>(rng());  // an unusual header
    int lines = static_cast<int>(rng() % 12);
    for (int i = 0; i < lines; ++i) {
      std::string l;
      int len = static_cast<int>(rng() % 40);
      for (int k = 0; k < len; ++k) {
        // Mostly printable text with the characters that matter to the forms.
        static const char kAlphabet[] = "@%&!$\"(),;:{} ABCXYZ019#\\";
        uint32_t r = rng();
        l.push_back(r % 3 == 0 ? static_cast<char>(r >> 8) : kAlphabet[(r >> 8) % (sizeof kAlphabet - 1)]);
      }
      if (file % 5 == 0 && !l.empty()) l[0] = static_cast<char>(cmd::PROC);
      p.lines.push_back(l);
    }
    std::string listing = disassemble(p);
    ProgramFile back;
    AsmError e;
    ASSERT_TRUE(assemble(listing, "<rt>", back, e)) << e.text() << "\n" << listing;
    ASSERT_EQ(back.bytes(), p.bytes()) << listing;
  }
}

TEST(Zintasm, AssemblesAndDisassemblesFiles) {
  std::string dir = test::make_temp_dir("zintasm");
  test::write_file(dir + "/p.zas", "DECLARE A%\nLET A%=1\n");
  test::RunResult a = test::run_command({ZINTASM_EXE, dir + "/p.zas"});
  ASSERT_EQ(a.exit_code, 0) << a.err;
  test::RunResult d = test::run_command({ZINTASM_EXE, "-d", dir + "/p.ZIN"});
  EXPECT_EQ(d.exit_code, 0);
  EXPECT_EQ(d.out, "DECLARE A%\nLET A%=1\n");
  test::write_file(dir + "/bad.zas", "NOPE\n");
  test::RunResult e = test::run_command({ZINTASM_EXE, dir + "/bad.zas"});
  EXPECT_EQ(e.exit_code, 1);
  EXPECT_NE(e.err.find("bad.zas:1:1: unknown command NOPE"), std::string::npos) << e.err;
}

}  // namespace
}  // namespace zintar::tools
