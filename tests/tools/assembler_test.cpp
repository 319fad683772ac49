// The assembler and disassembler: the listing forms, errors with their position, and the
// round trip assemble(disassemble(f)) == f for any loadable file.
#include <gtest/gtest.h>

#include <chrono>

#include <cstring>
#include <filesystem>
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

// Every token of the three tables can be written in a listing and reads back the same way:
// commands by mnemonic, functions as @NAME(, system variables as type character and name.
TEST(Assembler, EveryTokenHasItsListingForm) {
  for (int i = 0; i < kCommandTokenCount; ++i) {
    const TokenInfo& t = kCommandTokens[i];
    if (t.token == cmd::WHEN || t.token == cmd::UNLESS || t.token == cmd::DEFFN) continue;  // forms of their own
    std::string listing = std::string(t.mnemonic) + " 1\n";
    ProgramFile p = asm_ok(listing);
    ASSERT_EQ(p.lines.size(), 1u) << t.mnemonic;
    EXPECT_EQ(p.lines[0], std::string(1, static_cast<char>(t.token)) + "1") << t.mnemonic;
    EXPECT_EQ(disassemble(p), listing);
  }
  for (int i = 0; i < kFunctionTokenCount; ++i) {
    const TokenInfo& t = kFunctionTokens[i];
    std::string listing = "PRINT @" + std::string(t.mnemonic) + "(1)\n";
    ProgramFile p = asm_ok(listing);
    EXPECT_EQ(p.lines[0], std::string("\xA2@") + static_cast<char>(t.token) + "1)") << t.mnemonic;
    EXPECT_EQ(disassemble(p), listing);
  }
  for (int i = 0; i < kSysvarTokenCount; ++i) {
    const TokenInfo& t = kSysvarTokens[i];
    for (char type : {'%', '&', '!', '$'}) {
      std::string listing = "PRINT " + std::string(1, type) + std::string(t.mnemonic) + ",1\n";
      ProgramFile p = asm_ok(listing);
      EXPECT_EQ(p.lines[0], std::string("\xA2") + type + static_cast<char>(t.token) + ",1") << t.mnemonic;
      EXPECT_EQ(disassemble(p), listing);
    }
  }
}

TEST(Assembler, ProceduresAndUserFunctionsResolveToLines) {
  ProgramFile p = asm_ok("CALL SHOW 1,2\nEND\nPROC SHOW\nENDPROC\nDEFFN TWICE 1)@MUL(@PAR%(1),2)\nLET A%=@TWICE(3)\n");
  EXPECT_EQ(p.lines[0], std::string("\x01\x03\x00" "1,2", 6));
  EXPECT_EQ(p.lines[4], std::string("\x83TWIC1)@\x83@\x25" "1),2)"));
  EXPECT_EQ(p.lines[5], std::string("\xCE" "A%=@\x60\x05\x00" "3)", 10));
}

// Single-line conditionals nest without recursion, and a line stops being read once its
// bytes outgrow a line: 400 KB of "WHEN 1: " overflowed the stack.
TEST(Assembler, DeeplyNestedConditionalsAreCutAtTheLineLength) {
  std::string listing;
  for (int i = 0; i < 50000; ++i) listing += "WHEN 1: ";
  listing += "PRINT 1\n";
  ProgramFile p;
  AsmError e;
  EXPECT_FALSE(assemble(listing, "tief.lst", p, e));
  EXPECT_EQ(e.line, 1);
  EXPECT_EQ(e.message, "line longer than 254 bytes");
  // Nesting within a line's length still assembles, and disassembles the same.
  listing.clear();
  for (int i = 0; i < 80; ++i) listing += "UNLESS 0: ";
  listing += "PRINT 1\n";
  ASSERT_TRUE(assemble(listing, "tief.lst", p, e)) << e.text();
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].size(), 80u * 3 + 2);
  EXPECT_EQ(disassemble(p), listing);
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
      {"PRINT @#99999999999(1)\n", "t.zas:1:7: line number out of range"},
      {"CALL #12abc 1\n", "t.zas:1:6: CALL #L needs a line number"},
      // A string left open: the column of its opening quote.
      {"DECLARE S$\nLET S$=\"abc\n", "t.zas:2:8: unterminated string"},
      {"  MSGBOX \"a\",\"b,0\n", "t.zas:1:14: unterminated string"},
      // A call whose ")" is missing: the column of the innermost open call.
      {"PRINT @ABS(1\n", "t.zas:1:7: missing \")\" of the call @ABS("},
      {"PRINT @ADD(1,@MUL(2,(3+4))\n", "t.zas:1:7: missing \")\" of the call @ADD("},
      {"PRINT @ADD(1,@MUL(2,3)\n", "t.zas:1:7: missing \")\" of the call @ADD("},
      {"WHEN 1: PRINT @LEN(\"x\"\n", "t.zas:1:15: missing \")\" of the call @LEN("},
      // Jumps and calls of labels that no line defines.
      {"GOTO \"NIRGENDWO\"\n", "t.zas:1:6: jump to a label that does not exist: NIRGENDWO:"},
      {"; comment\nEND\n  GOSUB \"UNTER\"\nUNTE:\n", "t.zas:3:9: jump to a label that does not exist: UNTER:"},
  };
  for (const auto& c : cases) {
    ProgramFile p;
    AsmError e;
    EXPECT_FALSE(assemble(c.listing, "t.zas", p, e)) << c.listing;
    EXPECT_EQ(e.text().rfind(c.where, 0), 0u) << e.text();
  }
}

TEST(Assembler, ChecksThatAreNotFaultsPass) {
  // Labels found without case, computed label names and raw lines are left to the runtime;
  // an extra ")" and parentheses inside strings are the reader's business, not the call's.
  const char* ok[] = {
      "GOTO \"weiter\"\nWEITER:\n",
      "GOSUB \"Unter\"\nEND\nUNTER:\nRETURN\n",
      "DECLARE Z$\nLET Z$=\"NIRGENDWO\"\nGOTO Z$\n",
      ".raw 8D \"NIRGENDWO\"\n",
      "PRINT @ABS(1))\n",
      "PRINT @LEN(\"(\")\n",
      "PRINT \"@ABS(\"\n",
  };
  for (const char* listing : ok) {
    ProgramFile p;
    AsmError e;
    EXPECT_TRUE(assemble(listing, "t.zas", p, e)) << listing << e.text();
  }
}

TEST(Assembler, CollectingReportsEveryErrorInListingOrder) {
  const char* listing =
      "DECLARE S$\n"
      "LET S$=\"offen\n"
      "FOO 1\n"
      "PRINT @ABS(1\n"
      "GOTO \"WEG\"\n"
      "PRINT 1\n";
  ProgramFile p;
  std::vector<AsmError> errors;
  EXPECT_FALSE(assemble_collecting(listing, "t.zas", p, errors));
  std::vector<std::string> where;
  for (const AsmError& e : errors) where.push_back(e.text().substr(0, e.text().find(": ")));
  EXPECT_EQ(where, (std::vector<std::string>{"t.zas:2:8", "t.zas:3:1", "t.zas:4:7", "t.zas:5:6"}));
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
  // Every error of a listing in one run, each with file, line and column.
  test::write_file(dir + "/many.zas", "NOPE\nPRINT \"x\nPRINT @ABS(1\nGOTO \"WEG\"\n");
  test::RunResult m = test::run_command({ZINTASM_EXE, dir + "/many.zas"});
  EXPECT_EQ(m.exit_code, 1);
  for (const char* want : {"many.zas:1:1: unknown command NOPE\n", "many.zas:2:7: unterminated string",
                           "many.zas:3:7: missing \")\"", "many.zas:4:6: jump to a label that does not exist"})
    EXPECT_NE(m.err.find(want), std::string::npos) << want << "\n" << m.err;
}

}  // namespace
}  // namespace zintar::tools

namespace zintar::tools {
namespace {

// Lines built from the pieces that the listing forms treat specially, with every byte value
// in every position: quotes, "@" before any byte, user-function calls, system variables,
// escapes, label lines, procedure heads with odd names, short DEFFN lines, and WHEN/UNLESS
// lines with every kind of condition and command behind it.
class NastyLines {
 public:
  explicit NastyLines(uint32_t seed) : rng_(seed) {}

  std::string line() {
    switch (pick(10)) {
      case 0: return label();
      case 1: return proc_head();
      case 2: return deffn();
      case 3: case 4: return conditional(3);
      case 5: return std::string(1, static_cast<char>(kCallToken)) + bytes(pick(3)) + body();
      case 6: return std::string(1, static_cast<char>(cmd::EVAL)) + body();
      case 7: return std::string(1, static_cast<char>(pick(256)));
      default: return std::string(1, static_cast<char>(pick(256))) + body();
    }
  }

 private:
  uint32_t pick(uint32_t n) { return rng_() % n; }
  std::string bytes(uint32_t n) {
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s.push_back(static_cast<char>(pick(256)));
    return s;
  }
  std::string name() {
    static const char* kNames[] = {"A", "ab", "PROC", "ADD", "MOUSEX", "x1", "1X", "A B", "_", "LOOP",
                                   "Grü", "", " A", "A ", "WHEN", "LET", "END", "AB_3"};
    return kNames[pick(sizeof kNames / sizeof *kNames)];
  }
  std::string piece() {
    switch (pick(14)) {
      case 0: return "\"";
      case 1: return "@" + bytes(1);
      case 2: return std::string("@\x60") + bytes(2);
      case 3: return std::string(1, "%&!$"[pick(4)]) + bytes(1);
      case 4: return std::string(1, "%&!$"[pick(4)]) + name();
      case 5: return "{";
      case 6: return ":";
      case 7: return std::string(1, "(),; "[pick(5)]);
      case 8: return name();
      case 9: return std::string(1, static_cast<char>(pick(0x20)));
      case 10: return std::string(1, static_cast<char>(0x80 + pick(0x80)));
      case 11: return "\"" + bytes(pick(4)) + "\"";
      case 12: return std::string("@") + static_cast<char>(fn::ADD) + "1," + static_cast<char>(fn::ADD) + "2)";
      default: return bytes(1);
    }
  }
  std::string body() {
    std::string s;
    for (uint32_t n = pick(8); n > 0; --n) s += piece();
    return s.substr(0, 200);
  }
  std::string label() {
    std::string s(1, static_cast<char>(pick(4) == 0 ? pick(256) : uint32_t{cmd::NOP}));
    return s + name() + ":" + (pick(3) == 0 ? body() : "");
  }
  std::string proc_head() {
    std::string s(1, static_cast<char>(cmd::PROC));
    return s + (pick(2) ? " " : "") + name() + (pick(3) == 0 ? body() : "");
  }
  std::string deffn() {
    std::string s(1, static_cast<char>(cmd::DEFFN));
    std::string stem = name() + "    ";
    return s + stem.substr(0, pick(6)) + (pick(2) ? std::to_string(pick(10)) + ")" + body() : "");
  }
  std::string condition() {
    switch (pick(7)) {
      case 0: return std::to_string(pick(3));
      case 1: return std::string("@") + static_cast<char>(fn::EQ) + "A%,\"x:y\")";
      case 2: return std::string("@") + static_cast<char>(fn::EQ) + "@" + static_cast<char>(fn::ADD) + "1,2),3)";
      case 3: return std::string("%") + static_cast<char>(sv::MOUSEX);
      case 4: return std::string("@\x60") + bytes(2) + "1)";
      case 5: return "\"a:b\"";
      default: return body();
    }
  }
  std::string conditional(int depth) {
    std::string s(1, static_cast<char>(pick(2) ? cmd::WHEN : cmd::UNLESS));
    s += condition();
    switch (pick(6)) {
      case 0: break;                 // no colon
      case 1: s += ":"; break;       // nothing behind it
      case 2: s += "::"; break;
      case 3: s += ": "; break;
      default: s += ":";
    }
    if (depth > 0 && pick(3) == 0) return s + conditional(depth - 1);
    return s + line_without_conditional();
  }
  std::string line_without_conditional() {
    return std::string(1, static_cast<char>(pick(256))) + body();
  }

  std::mt19937 rng_;
};

// A file as the loader reads it: any header that carries the magic, then records of random
// stored bytes (they need not be scrambled with any particular key to load).
std::vector<uint8_t> random_loadable_file(std::mt19937& rng) {
  std::vector<uint8_t> f(32);
  for (uint8_t& b : f) b = static_cast<uint8_t>(rng());
  f[0] = static_cast<uint8_t>(13 + rng() % 243);  // the length byte must cover the magic
  std::memcpy(f.data() + 1, "QZD-ZINTAR3", 11);
  if (rng() % 3 == 0) f[20] = f[21] = ' ';
  for (int n = static_cast<int>(rng() % 10); n > 0; --n) {
    int len = static_cast<int>(rng() % 30);
    f.push_back(static_cast<uint8_t>(len));
    for (int k = 0; k < len; ++k) f.push_back(static_cast<uint8_t>(rng()));
  }
  return f;
}

TEST(Disassembler, LoadableFilesComeBackByteForByte) {
  std::mt19937 rng(2024);
  for (int file = 0; file < 300; ++file) {
    std::vector<uint8_t> bytes = random_loadable_file(rng);
    ProgramFile p;
    int message = 0;
    ASSERT_TRUE(read_program(bytes, p, &message)) << message;
    std::string listing = disassemble(p);
    ProgramFile back;
    AsmError e;
    ASSERT_TRUE(assemble(listing, "<rt>", back, e)) << e.text() << "\n" << listing;
    ASSERT_EQ(back.bytes(), bytes) << "header length byte " << int(bytes[0]) << "\n" << listing;
  }
}

// Lines whose readable form does not assemble are all found in one round, not one per
// round: 9999 of them took the disassembler minutes (each round re-rendered and re-assembled
// the whole listing to find the next one).
TEST(Disassembler, ManyLinesThatStayRawAreFoundAtOnce) {
  ProgramFile p;
  standard_header(p.header);
  for (int i = 0; i < 9999; ++i) p.lines.push_back(i % 100 == 0 ? std::string("\x40@") : std::string("\x40@", 2) + std::to_string(i));
  p.lines[5000] = std::string(1, static_cast<char>(cmd::NOP)) + "MITTE:";
  auto start = std::chrono::steady_clock::now();
  std::string listing = disassemble(p);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 10) << "the disassembly took time out of step with its size";
  EXPECT_NE(listing.find(".raw 40 @\n"), std::string::npos);
  EXPECT_NE(listing.find("\nMITTE:\n"), std::string::npos) << "a line that assembles stays readable";
  ProgramFile back;
  AsmError e;
  ASSERT_TRUE(assemble(listing, "<rt>", back, e)) << e.text();
  EXPECT_EQ(back.bytes(), p.bytes());
}

TEST(Disassembler, NastyLinesRoundTrip) {
  for (uint32_t file = 0; file < 400; ++file) {
    NastyLines gen(file);
    ProgramFile p;
    standard_header(p.header, static_cast<uint8_t>(file * 7), static_cast<uint8_t>(file >> 3));
    for (int i = static_cast<int>(file % 16); i > 0; --i) {
      std::string l = gen.line();
      if (l.size() > 254) l.resize(254);
      p.lines.push_back(l);
    }
    std::string listing = disassemble(p);
    ProgramFile back;
    AsmError e;
    ASSERT_TRUE(assemble(listing, "<rt>", back, e)) << e.text() << "\n" << listing;
    ASSERT_EQ(back.bytes(), p.bytes()) << "file " << file << "\n" << listing;
    LineFormatter fmt(p.lines);
    for (size_t i = 1; i <= p.lines.size(); ++i) fmt.format(static_cast<int>(i));
  }
}

TEST(Zintasm, LineMapNamesListingLinesInTraceAndErrors) {
  std::string dir = test::make_temp_dir("zintasm_map");
  // Comments and blank lines make listing lines differ from program lines.
  test::write_file(dir + "/p.zas", "; Karte\nDECLARE A%\n\nLET A%=1\n  ; weiter\n.raw 8D \"WEG\"\n");
  test::RunResult a = test::run_command({ZINTASM_EXE, dir + "/p.zas", "-o", dir + "/p.ZIN"});
  ASSERT_EQ(a.exit_code, 0) << a.err;
  std::string listing = dir + "/p.zas";
  EXPECT_EQ(test::read_file(dir + "/p.ZIN.map"), "zintasm line map 1\nlisting " + listing + "\n1 2\n2 4\n3 6\n");
  test::RunResult r = test::run_command({ZINTAR_EXE, "--headless", "--trace", dir + "/p.ZIN"});
  EXPECT_NE(r.err.find("    2  " + listing + ":4  LET A%=1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("zintar: error 113 in program line 3 (" + listing + ":6)\n"), std::string::npos) << r.err;
  // A map of another version of the program (other line count) is not used; without a
  // map the trace is as before.
  test::write_file(dir + "/p.ZIN.map", "zintasm line map 1\nlisting alt.zas\n1 1\n");
  test::RunResult o = test::run_command({ZINTAR_EXE, "--headless", "--trace", dir + "/p.ZIN"});
  EXPECT_NE(o.err.find("    2  LET A%=1\n"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("alt.zas"), std::string::npos) << o.err;
  // --no-map writes none.
  test::RunResult n = test::run_command({ZINTASM_EXE, "--no-map", dir + "/p.zas", "-o", dir + "/q.ZIN"});
  ASSERT_EQ(n.exit_code, 0) << n.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/q.ZIN.map"));
}

TEST(LineMap, ReadsWhatItWritesAndRefusesOtherText) {
  ProgramFile p;
  AsmError e;
  ASSERT_TRUE(assemble("\nEND\n; x\nEND\n", "t.zas", p, e)) << e.text();
  std::string name;
  std::vector<int> lines;
  ASSERT_TRUE(parse_line_map(line_map_text(p, "t.zas"), name, lines));
  EXPECT_EQ(name, "t.zas");
  EXPECT_EQ(lines, (std::vector<int>{2, 4}));
  for (const char* bad : {"", "zintasm line map 2\nlisting t\n", "zintasm line map 1\nlisting t\n2 4\n",
                          "zintasm line map 1\nlisting t\n1 x\n", "zintasm line map 1\n"})
    EXPECT_FALSE(parse_line_map(bad, name, lines)) << bad;
}

}  // namespace
}  // namespace zintar::tools
