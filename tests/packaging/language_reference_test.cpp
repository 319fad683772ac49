// The generated language reference: every token of the three tables is listed with its
// description, the generator refuses a token without one, and the worked examples give the
// transcripts the reference shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tokens.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

std::string reference() { return read_file(ZINTAR_LANGUAGE_MD); }

// A row is looked up by number and mnemonic together, as in "| 141 | `GOTO` |", so a token listed
// under another number counts as missing.
TEST(LanguageReference, ListsEveryTokenWithItsDescription) {
  std::string doc = reference();
  ASSERT_FALSE(doc.empty());
  struct Table {
    const TokenInfo* rows;
    int count;
  } tables[] = {{kCommandTokens, kCommandTokenCount}, {kFunctionTokens, kFunctionTokenCount},
                {kSysvarTokens, kSysvarTokenCount}};
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      const TokenInfo& k = t.rows[i];
      std::string row = "| " + std::to_string(k.token) + " | `" + std::string(k.mnemonic) + "` |";
      size_t at = doc.find(row);
      // Must stop the test here: substr below would throw for a position of npos.
      ASSERT_NE(at, std::string::npos) << k.mnemonic;
      std::string line = doc.substr(at, doc.find('\n', at) - at);
      // An empty label would be found in any line, so the search below could not notice it.
      EXPECT_FALSE(k.label.empty()) << k.mnemonic << " has no description";
      EXPECT_NE(line.find(std::string(k.label)), std::string::npos) << line;
    }
  }
}

// One argument list serves every run; the files behind it are rewritten between runs. The order is
// template, output, then the command, function and system variable definitions, with the notes and
// messages appended later as a pair.
TEST(LanguageReference, GeneratorRefusesATokenWithoutDescription) {
  std::string dir = make_temp_dir("langref");
  write_file(dir + "/intro.md", "# x\n@TOKEN_TABLES@\n");
  // NEU has an empty description and must make the generator fail; REM beside it is complete.
  write_file(dir + "/cmd.def", "ZCMD(39, REM, \"REM\", \"comment line\")\nZCMD(40, NEU, \"NEU\", \"\")\n");
  write_file(dir + "/fn.def", "ZFN(33, PAR_F, \"PAR!\", \"parameter as float\")\n");
  write_file(dir + "/sv.def", "ZSV(129, DLGRESULT, \"DLGRESULT\", \"result of the last dialog\")\n");
  std::string script = std::string(ZINTAR_SOURCE_DIR) + "/scripts/make_language_md.py";
  std::vector<std::string> argv = {"/usr/bin/env", "python3", script, dir + "/intro.md", dir + "/out.md",
                                   dir + "/cmd.def", dir + "/fn.def", dir + "/sv.def"};
  RunResult bad = run_command(argv);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.err.find("token 40 (NEU) has no description"), std::string::npos) << bad.err;
  // The same run without NEU succeeds, which shows that the missing description alone caused the
  // failure.
  write_file(dir + "/cmd.def", "ZCMD(39, REM, \"REM\", \"comment line\")\n");
  RunResult good = run_command(argv);
  EXPECT_EQ(good.exit_code, 0) << good.err;
  EXPECT_NE(read_file(dir + "/out.md").find("| 39 | `REM` | `REM ...` | comment line |"), std::string::npos);

  // Notes give arguments and message texts; a note for a token or message that does not
  // exist is refused.
  write_file(dir + "/msg.def", "ZMSG(113, \"Label nicht gefunden: \")\n");
  // From here on each run of the generator also reads the notes and the messages, in this order.
  argv.push_back(dir + "/notes.txt");
  argv.push_back(dir + "/msg.def");
  write_file(dir + "/notes.txt", "# c\ncommand REM | any text | 113\n");
  RunResult noted = run_command(argv);
  EXPECT_EQ(noted.exit_code, 0) << noted.err;
  // The message's text loses its trailing space in the table: "Label nicht gefunden: " in msg.def
  // appears without it before the closing quote.
  EXPECT_NE(read_file(dir + "/out.md").find("| comment line | `any text` | 113 \"Label nicht gefunden:\" |"),
            std::string::npos)
      << read_file(dir + "/out.md");
  // One case for each way a note can fail: an unknown mnemonic, a mnemonic of another kind (REM is
  // a command, not a function), a number missing from msg.def, and a line without the bars between
  // its fields.
  struct Bad {
    const char* note;
    const char* error;
  } bad_notes[] = {
      {"command NIX | - | -\n", "there is no command NIX"},
      {"function REM | - | -\n", "there is no function REM"},
      {"command REM | - | 999\n", "there is no message 999"},
      {"command REM - 113\n", "not KIND MNEMONIC | ARGUMENTS | MESSAGES"},
  };
  for (const auto& b : bad_notes) {
    write_file(dir + "/notes.txt", b.note);
    RunResult r = run_command(argv);
    EXPECT_EQ(r.exit_code, 1) << b.note;
    EXPECT_NE(r.err.find(b.error), std::string::npos) << b.note << r.err;
  }
}

// The control-flow commands' notes name the messages their handlers raise.
TEST(LanguageReference, NotesGiveArgumentsAndMessages) {
  std::string doc = reference();
  // WEND takes no arguments, so its column stays empty but must still be there.
  for (const char* row : {"| 141 | `GOTO` | `GOTO ...` | jump to a label | `\"LABEL\"` | 113 \"Label nicht gefunden:\" |",
                          "| 138 | `WEND` | `WEND ...` | end of a loop |  | 110 \"WHILE fehlt!\" |"})
    EXPECT_NE(doc.find(row), std::string::npos) << row;
}

// Each ```zas block of the worked examples, run with "answer 1", writes the ```json block
// that follows it.
TEST(LanguageReference, WorkedExamplesGiveTheTranscriptsShown) {
  std::string doc = reference();
  int examples = 0;
  for (size_t at = doc.find("```zas\n"); at != std::string::npos; at = doc.find("```zas\n", at + 1)) {
    // 7 is the length of the opening fence with its newline, as 8 is for the json fence below.
    size_t body = at + 7;
    // The closing fence is sought with its newline, so it cannot match an opening one, where a
    // language name follows the backticks. The block keeps its own last newline.
    std::string listing = doc.substr(body, doc.find("```\n", body) - body);
    size_t json = doc.find("```json\n", body);
    ASSERT_NE(json, std::string::npos);
    json += 8;
    std::string expect = doc.substr(json, doc.find("```\n", json) - json);
    RunOptions opt;
    opt.events = "answer 1\n";
    RunResult r = run_listing(listing, opt);
    // Compared as whole text, so a change in the transcript's format also needs new examples in
    // the reference.
    EXPECT_EQ(r.transcript_text(), expect) << listing;
    ++examples;
  }
  // Without this count, a reference whose blocks were lost or fenced differently would pass with
  // nothing run. Adding an example means raising it.
  EXPECT_EQ(examples, 3);
}

}  // namespace
}  // namespace zintar::test
