// Running lines from their decoded form must change nothing: every end-to-end case, every
// example and a set of generated programs run once as built and once with --no-line-cache,
// and both runs must leave the same transcript, text dump, screenshot, standard output and
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/e2e/both_ways.h"
#include "tests/e2e/case_file.h"
#include "tests/support/program_generator.h"
#include "tests/support/run.h"

namespace fs = std::filesystem;

namespace zintar::test {
namespace {

constexpr const char* kSlowSwitch = "--no-line-cache";

// A listing of the tests below, run both ways under `name`.
void expect_listing_same(const std::string& name, const std::string& listing) {
  RunOptions opt;
  opt.timeout = 10;
  SCOPED_TRACE(listing);
  expect_same_both_ways(name, listing, opt, kSlowSwitch);
}

// Each listing, named `prefix` and its number from 1.
template <size_t N>
void expect_listings_same(const std::string& prefix, const std::string (&listings)[N]) {
  for (size_t k = 0; k < N; ++k) expect_listing_same(prefix + std::to_string(k + 1), listings[k]);
}

// The shared generator's program for each seed of first..last, with main loops of up to
// `rounds` rounds.
void expect_generated_same(const std::string& prefix, uint32_t first, uint32_t last, int rounds) {
  for (uint32_t seed = first; seed <= last; ++seed) {
    std::mt19937 rng(seed);
    ProgramGenerator gen([&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }, rounds);
    expect_listing_same(prefix + std::to_string(seed), gen.program());
  }
}

class EveryCase : public testing::TestWithParam<Case> {};

TEST_P(EveryCase, RunsTheSameFromDecodedLines) {
  std::string preamble;
  Sections sec = sections(read_file(GetParam().path.string()), preamble);
  RunOptions opt;
  opt.events = sec.get("events");
  opt.runtime_args = words(sec.get("args"));
  opt.program_args = words(sec.get("params"));
  expect_same_both_ways(GetParam().name, sec.get("program"), opt, kSlowSwitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryCase, testing::ValuesIn(find_cases(ZINTAR_CASES_DIR)),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(LineCacheDiff, EveryExampleRunsTheSame) {
  int seen = 0;
  for (const auto& e : fs::directory_iterator(fs::path(ZINTAR_SOURCE_DIR) / "examples")) {
    if (e.path().extension() != ".zas") continue;
    ++seen;
    RunOptions opt;
    opt.events = "key 13\n";
    expect_same_both_ways("example_" + e.path().stem().string(), read_file(e.path().string()), opt, kSlowSwitch);
  }
  EXPECT_GT(seen, 0);
}

// Random programs over the argument forms the decoder knows and the ones it leaves to the
// text path: literals of both kinds (with escapes and "$"), variables of every kind, names
// never declared, nested calls, parameter lists with both separators, values shown in
// message boxes. Their lines run several times, so later runs read the decoded form.
class SimpleProgramGenerator {
 public:
  explicit SimpleProgramGenerator(uint32_t seed) : rng_(seed) {}

  // A loop of random statements that also calls a procedure whose parameter and local
  // shadow the program's variables of the same names, and a user function; then the values.
  std::string program() {
    std::string p = "DEFFN twice 1)@CONCAT$(@PAR$(1),@PAR$(1))\n";
    p += "DECLARE A%,B&,C!,D$,E$,K%\nLET K%=0\nWHILE @LT(K%,3)\n";
    int lines = pick(4, 10);
    for (int i = 0; i < lines; ++i) p += "  " + statement() + "\n";
    p += "  CALL SHADOW K%,B&\n  LET E$=@twice(@PAR$(0))\n";
    p += "  INC K%\nWEND\nLET D$=A%;\"/\";B&;\"/\";C!;\"/\";E$\nMSGBOX D$,\"Ende\",0\nEND\n";
    p += "PROC SHADOW\n  PARAMS A%,C!\n  DECLARE B&\n  LET B&=@ADD(A%,C!)\n  LET A%=@MUL(A%,2)\n";
    p += "  LET E$=" + text(1) + ";B&;\"/\";A%;\"/\";C!\n  MSGBOX E$,\"Prozedur\",0\n";
    p += "  RETURN B&\nENDPROC\n";
    return p;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string statement() {
    switch (pick(0, 6)) {
      case 0: return "LET A%=@MOD(" + number(2) + ",300)";
      case 1: return "LET B&=" + number(3);
      case 2: return "LET C!=" + number(3);
      case 3: return "LET D$=" + text(2) + "," + number(1) + ";" + text(1);
      case 4: return "LET E$=" + text(3);
      case 5: return "MSGBOX " + text(2) + ",\"Wert\",0";
      default: return "LET B&=@ADD(B&," + number(2) + ")";
    }
  }

  std::string number(int depth) {
    int k = pick(0, depth > 0 ? 11 : 6);
    switch (k) {
      case 0: return std::to_string(pick(-40, 900));
      case 1: return std::to_string(pick(0, 99)) + "." + std::to_string(pick(0, 99));
      case 2: return "A%";
      case 3: return "B&";
      case 4: return "C!";
      case 5: return pick(0, 3) == 0 ? "z%" : "a%";  // undeclared, and a name in lower case
      case 6: return pick(0, 1) ? "$1F" : "12x";     // the "$" form and a literal that warns
      case 7: return "@ADD(" + number(depth - 1) + "," + number(depth - 1) + ")";
      case 8: return "@MUL(" + number(depth - 1) + ",3)";
      case 9: return "@DIV(" + number(depth - 1) + ",7.0)";
      case 10: return "@LEN(" + text(depth - 1) + ")";
      default: return "@POS(\"b\"," + text(depth - 1) + ")";
    }
  }

  std::string text(int depth) {
    int k = pick(0, depth > 0 ? 8 : 4);
    switch (k) {
      case 0: return "\"abc\"";
      case 1: return "\"a\\tb\"";  // an escape: read from the text every time
      case 2: return "D$";
      case 3: return "E$";
      case 4: return "\"x,y;z\"";
      case 5: return "@MID$(" + text(depth - 1) + ",2,3)";
      case 6: return "@CONCAT$(" + text(depth - 1) + "," + number(depth - 1) + ")";
      case 7: return "@UPPER$(" + text(depth - 1) + ")";
      default: return "@STR$(" + number(depth - 1) + ")";
    }
  }

  std::mt19937 rng_;
};

TEST(LineCacheDiff, GeneratedProgramsRunTheSame) {
  for (uint32_t seed = 1; seed <= 24; ++seed)
    expect_listing_same("generated_" + std::to_string(seed), SimpleProgramGenerator(seed).program());
}

// Declaration lines are cut once and replayed from their note: lists with empty names, names
// without a type character, area names, names longer than 32 characters, more names than
// slots, and a table that runs full, each run several times.
TEST(LineCacheDiff, DeclarationListsRunTheSameFromTheirNotes) {
  const std::string kListings[] = {
      // A procedure whose parameter list has gaps, untyped and area names and ten entries.
      "DECLARE K%,R$\nLET K%=0\nWHILE @LT(K%,3)\n  CALL P K%,\"b\",2.5,7,K%,\"f\",9,8,1\n"
      "  LET R$=R$;@PAR$(0);\"|\"\n  INC K%\nWEND\nMSGBOX R$,\"Ende\",0\nEND\n"
      "PROC P\n  PARAMS  a% , ,NAME,Z#,s$,f!,L&,x%,y%,w%\n"
      "  DECLARE ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%, q$\n"
      "  LET Q$=S$;F!;L&;X%;Y%;W%;@ADD(A%,W%)\n  RETURN Q$\nENDPROC\n",
      // Declarations in a loop until the integer table is full (message 217 each time after).
      "ERRORMODE -1\nDECLARE N&,E&,D$\nLET N&=0\nWHILE @LT(N&,120)\n  DECLARE A%,B%\n"
      "  LET E&=@ADD(E&,%ERRNO)\n  LET N&=@ADD(N&,1)\nWEND\nLET A%=5\nLET D$=A%;\"/\";E&\nMSGBOX D$,\"Ende\",0\n",
  };
  expect_listings_same("declarations_", kListings);
}

// Calls noted as a whole and the line programs of LET and WHILE: every listing runs its lines
// often enough that later runs take the recorded trees, and looks at what those leave behind
// (StringResult through string assignments, the separator and list end of parameter lists,
// the parameter slots), at runs the tree cannot give (a division by zero, a name declared
// only later, a float too large for the six-byte real) and at number formats that change.
TEST(LineCacheDiff, CallsNotedAsAWholeRunTheSame) {
  const std::string kListings[] = {
      // StringResult and the parameter list after numeric calls, also in a string assignment.
      "DECLARE I&,F!,S$,X&,T$\nLET I&=0\nLET F!=0.5\nWHILE @LT(I&,8)\n"
      "  LET S$=S$;@ADD(I&,1);\",\";@MUL(2,F!),@LT(I&,3);@SUB(1,I&);\"|\"\n  LET X&=@MOD(@ADD(X&,@MUL(I&,3)),7)\n"
      "  LET T$=@ADD(X&,F!)\n  LET T$=T$;@DIV(I&,7.0);@NOT(I&);@ABS(@SUB(0,F!))\n"
      "  LET F!=@ADD(F!,@DIV(I&,3.0))\n  LET I&=@ADD(I&,1)\nWEND\nMSGBOX S$,T$,0\nEND\n",
      // A division by zero in a recorded tree, under error mode -1: the run that meets it reports.
      "ERRORMODE -1\nDECLARE I%,X&,E&,Q!,D$\nLET I%=0\nWHILE @LT(I%,9)\n  LET X&=@IDIV(100,@SUB(5,I%))\n"
      "  LET Q!=@DIV(1,@SUB(6,I%))\n  LET E&=@ADD(E&,%ERRNO)\n  LET X&=@MOD(X&,@SUB(4,I%))\n"
      "  LET D$=D$;X&;\"/\";Q!;\" \"\n  INC I%\nWEND\nMSGBOX D$,E&,0\nEND\n",
      // A name declared only after some runs, and WHILENOT on a recorded condition.
      "ERRORMODE -1\nDECLARE I&,Y&,D$\nLET I&=0\nWHILENOT @GT(I&,7)\n  LET Y&=@ADD(Z&,1)\n"
      "  IF @EQ(I&,3)\n    DECLARE Z&\n  ENDIF\n  LET Z&=@ADD(Z&,@MUL(I&,I&))\n  LET D$=D$;Y&;\",\"\n"
      "  LET I&=@ADD(I&,1)\nWEND\nMSGBOX D$,\"Ende\",0\nEND\n",
      // The parameter slots in recorded trees, and locals that shadow the caller's names.
      "DECLARE K%,R$,A&\nLET K%=0\nWHILE @LT(K%,7)\n  CALL P K%,@MUL(K%,2.5),\"x\"\n"
      "  LET R$=R$;@PAR&(0);\"/\";@ADD(@PAR&(0),A&);\" \"\n  LET A&=@PAR%(0)\n  INC K%\nWEND\n"
      "LET R$=R$;A&\nMSGBOX R$,\"Ende\",0\nEND\nPROC P\n  PARAMS A&,B!,C$\n  DECLARE T&\n  LET T&=@ADD(@PAR&(1),@PAR!(2))\n"
      "  LET T&=@ADD(T&,@MUL(A&,B!))\n  LET R$=R$;@PAR$(3);@PAR!(2);\":\"\n  RETURN T&\nENDPROC\n",
      // Number formats that change between runs of the same lines, string variables read as numbers.
      "DECLARE I%,S$,N$,V!\nLET I%=0\nLET N$=\"12abc\"\nWHILE @LT(I%,6)\n  NUMWIDTH I%\n  DECIMALS I%\n"
      "  LET V!=@DIV(@ADD(N$,I%),3)\n  LET S$=S$;@ADD(1,V!);\"|\";@MUL(N$,I%);\"|\";@MUL(I%,N$);\"|\"\n  LET N$=N$;\"1\"\n"
      "  INC I%\nWEND\nMSGBOX S$,\"Ende\",0\nEND\n",
      // IF and IFNOT blocks on recorded conditions, with else-ifs and an ELSE.
      "DECLARE I%,D$\nLET I%=0\nWHILE @LT(I%,9)\n  IF @GT(@MOD(I%,3),0)\n    LET D$=D$;\"a\"\n"
      "  ELSEIF @EQ(I%,3)\n    LET D$=D$;\"b\"\n  ELSE\n    LET D$=D$;\"c\"\n  ENDIF\n"
      "  IFNOT @AND(I%,1)\n    LET D$=D$;I%\n  ENDIF\n  INC I%\nWEND\nMSGBOX D$,\"Ende\",0\nEND\n",
      // A float that grows past the six-byte real inside a recorded tree ends the run.
      "DECLARE I%,F!\nLET I%=0\nLET F!=3\nWHILE @LT(I%,200)\n  LET F!=@MUL(F!,@MUL(F!,1.5))\n"
      "  INC I%\nWEND\nMSGBOX F!,\"Ende\",0\nEND\n",
  };
  expect_listings_same("noted_calls_", kListings);
}

// The shared generator: nested calls of number, comparison and string functions, the user
// function, procedures with parameters and a local, arrays, IF blocks and inner loops,
// warnings for undeclared names and errors inside nested calls under every error mode.
TEST(LineCacheDiff, GeneratedProgramsWithBlocksProceduresAndErrorsRunTheSame) {
  expect_generated_same("generated_blocks_", 1, 40, 4);
}

// The same generator with main loops of up to ten rounds: lines run often enough that calls
// are noted as a whole and lines run as line programs for most of the run, and the
// procedures' locals come and go around them many times.
TEST(LineCacheDiff, GeneratedProgramsWithLongLoopsRunTheSame) {
  expect_generated_same("generated_long_", 101, 120, 10);
}

}  // namespace
}  // namespace zintar::test
