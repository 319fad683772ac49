// Every system variable of the token table, read in a running program with the type
// character its value wants: none may still be one this build lacks. Then the values a
// headless run knows beforehand: the screen and its colour depth as the options set them,
// the parameter count, the error number and kind after a warning, the completion of a value
// that is truly zero, the hexadecimal fallback, and an unknown token.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

struct Token {
  int token;
  const char* mnemonic;
};

constexpr Token kTokens[] = {
#define ZSV(token, id, mnemonic, label) {token, mnemonic},
#include "core/sysvar_tokens.def"
#undef ZSV
};

// The type character each system variable is written with: $ for the texts, & for the long
// values, ! for the float value, % for the integer ones.
const std::map<int, char>& type_characters() {
  static const std::map<int, char> m = [] {
    std::map<int, char> t;
    for (int k = 129; k <= 188; ++k) t[k] = '%';
    for (int k : {179, 180, 183}) t.erase(k);
    for (int k : {133, 135, 136, 149, 151, 152, 153, 154, 165, 166, 170}) t[k] = '$';
    for (int k : {131, 141, 160, 163, 181, 184, 187}) t[k] = '&';
    t[132] = '!';
    return t;
  }();
  return m;
}

TEST(SysvarTable, TheTableHoldsExactlyTheSystemVariables) {
  std::set<int> listed;
  for (const Token& t : kTokens) {
    EXPECT_TRUE(type_characters().count(t.token)) << t.token << " " << t.mnemonic << " is no system variable";
    EXPECT_TRUE(listed.insert(t.token).second) << t.token << " twice";
  }
  for (const auto& [token, type] : type_characters()) EXPECT_TRUE(listed.count(token)) << token << " missing";
}

TEST(SysvarTable, EveryTokenIsBuilt) {
  std::string listing = "DECLARE S$\n";
  for (const Token& t : kTokens) {
    auto it = type_characters().find(t.token);
    char type = it == type_characters().end() ? '%' : it->second;
    listing += std::string("LET S$=") + type + t.mnemonic + "\n";
  }
  listing += "MSGBOX \"fertig\",\"Ende\",0\n";
  RunOptions o;
  o.program_args = {"eins"};
  RunResult r = run_listing(listing, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Each unbuilt token would say so once, with its token number.
  for (const std::string& line : r.of_type("unimplemented"))
    ADD_FAILURE() << "not built: " << line;
  EXPECT_EQ(r.err.find("not available in this build"), std::string::npos) << r.err;
  // The program ran to its end: no token stopped it.
  ASSERT_FALSE(r.of_type("msgbox").empty());
  EXPECT_NE(r.of_type("msgbox").back().find("\"caption\":\"Ende\""), std::string::npos) << r.transcript_text();
}

// The text of the message box with that caption.
std::string box_text(const RunResult& r, const std::string& caption) {
  for (const std::string& line : r.of_type("msgbox")) {
    if (line.find("\"caption\":\"" + caption + "\"") == std::string::npos) continue;
    size_t a = line.find("\"text\":\"") + 8;
    return line.substr(a, line.find('"', a) - a);
  }
  return "<no box " + caption + ">";
}

struct DisplayCase {
  int width, height, depth;
};

class SysvarDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(SysvarDisplay, ReadsTheScreenAsTheOptionsSetIt) {
  const DisplayCase& c = GetParam();
  RunOptions o;
  o.runtime_args = {"--screen", std::to_string(c.width) + "x" + std::to_string(c.height), "--depth",
                    std::to_string(c.depth)};
  o.program_args = {"a", "b", "c"};
  RunResult r = run_listing(
      "DECLARE S$\n"
      "LET S$=%SCREENW,%SCREENH,%COLORDEPTH,%ARGCOUNT\n"
      "MSGBOX S$,\"Anzeige\",0\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The program file itself is parameter 1, so three words after it are four parameters.
  EXPECT_EQ(box_text(r, "Anzeige"), std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                                        std::to_string(c.depth) + " 4");
}

INSTANTIATE_TEST_SUITE_P(Screens, SysvarDisplay,
                         ::testing::Values(DisplayCase{800, 600, 8}, DisplayCase{640, 480, 24},
                                           DisplayCase{1024, 768, 24}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_" + std::to_string(info.param.depth);
                         });

TEST(SysvarValues, ErrorNumberAndKindAfterAWarningAndTheCompletionOfZero) {
  RunResult r = run_listing(
      "DECLARE S$\n"
      // No error yet: a value that is truly zero reads 0 in every register.
      "LET S$=%ERRNO,&ERRNO,!ERRNO,%MOUSEX,!MOUSEX\n"
      "MSGBOX S$,\"vorher\",0\n"
      // A negative window size is warning 223; its box is answered OK and the program goes on.
      "WINDOW 10,10-100,-5\n"
      // The long value completes the integer and the float; the kind resets when read.
      "LET S$=%ERRNO,&ERRNO,!ERRNO,%ERRKIND,%ERRKIND\n"
      "MSGBOX S$,\"nachher\",0\n"
      // $ and hexadecimal digits are a number; the value kind is text.
      "LET S$=$1F,$FF;\"|\";$7FFF\n"
      "MSGBOX S$,\"hex\",0\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(box_text(r, "vorher"), "0 0 0.000000 0 0.000000");
  EXPECT_EQ(box_text(r, "nachher"), "223 223 223.000000 1 0");
  EXPECT_EQ(box_text(r, "hex"), "31 255|32767");
}

TEST(SysvarValues, AnUnknownTokenIsMessage100) {
  // 179, 180 and 183 lie inside the table's range but are none; $G is no hexadecimal number.
  for (const char* form : {"%{B3}", "${B3}", "&{C0}", "${80}", "%{B4}", "!{B7}", "${B7}", "$G", "%{FF}"}) {
    RunResult r = run_listing(std::string("DECLARE S$\nLET S$=") + form + "\nMSGBOX \"nicht erreicht\",\"\",0\n");
    EXPECT_EQ(r.exit_code, 0) << form << "\n" << r.err;
    EXPECT_EQ(r.of_type("msgbox"), std::vector<std::string>{error_box("Systemvariable unbekannt: ", 2)})
        << form << "\n" << r.transcript_text();
  }
}

// The variables that are texts whatever their type character: a number wanted of them is
// message 216; numeric ones (and their long form) are taken.
TEST(SysvarValues, TextKindVariablesAreNoNumberForACallerThatWantsOne) {
  struct KindCase {
    const char* form;
    bool refused;
  };
  const KindCase cases[] = {{"%IOSTATUS", true}, {"%ERRKIND", true}, {"%DRIVE", true},  {"%WINDIR", true},
                            {"%SYSDIR", true},   {"&DOSVER", true},  {"!WINVER", true}, {"$1F", true},
                            {"%MOUSEX", false},  {"&RECCOUNT", false}, {"%ERRNO", false}, {"!DLGRESULT", false}};
  for (const KindCase& c : cases) {
    RunResult r = run_listing(std::string("DECLARE N&\nLET N&=@RGB(") + c.form + ",0,0)\nMSGBOX \"weiter\",\"\",0\n");
    EXPECT_EQ(r.exit_code, 0) << c.form << "\n" << r.err;
    std::vector<std::string> boxes = r.of_type("msgbox");
    ASSERT_EQ(boxes.size(), 1u) << c.form << "\n" << r.transcript_text();
    EXPECT_EQ(boxes[0].find("\"caption\":\"Falscher Parametertyp: ") != std::string::npos, c.refused)
        << c.form << "\n" << boxes[0];
    EXPECT_EQ(boxes[0].find("\"text\":\"weiter\"") != std::string::npos, !c.refused) << c.form << "\n" << boxes[0];
  }
}

}  // namespace
}  // namespace zintar::test
