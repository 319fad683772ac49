// The fixed capacities of the core and their messages, run end to end.
#include <gtest/gtest.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

std::string declarations(char suffix, int count) {
  std::string p;
  for (int i = 1; i <= count; ++i) p += "DECLARE V" + std::to_string(i) + suffix + "\n";
  return p;
}

TEST(Limits, The199thVariableOfATypeWorksThe200thStops) {
  struct Case {
    char suffix;
    const char* message;
  } cases[] = {{'%', "Speicher für Integer-Variablen erschöpft!"},
               {'&', "Speicher für LongInt-Variablen erschöpft!"},
               {'$', "Speicher für String-Variablen erschöpft!"},
               {'!', "Speicher für Float-Variablen erschöpft!"},
               {'#', "Speicher für Bereichs-Variablen erschöpft!"}};
  for (const auto& c : cases) {
    RunResult ok = run_listing(declarations(c.suffix, 199) + "MSGBOX \"199\",\"\",0\n");
    EXPECT_NE(ok.transcript_text().find("\"199\""), std::string::npos) << c.suffix;
    RunResult full = run_listing(declarations(c.suffix, 200));
    ASSERT_FALSE(full.transcript.empty());
    EXPECT_EQ(full.transcript[0], error_box(c.message, 200)) << c.suffix;
  }
}

TEST(Limits, DimensionBoundsAndLargestArray) {
  RunResult r = run_listing("DIM% 9999\nARR% 9999=1\nDIM& 10000\n");
  ASSERT_FALSE(r.transcript.empty());
  EXPECT_EQ(r.transcript[0], error_box("Es sind lediglich 0 bis 9999 Elemente erlaubt!", 3));
}

TEST(Limits, AProgramOf9999LinesRunsToItsEnd) {
  // The loop writes 9998 lines and the box is the 9999th, the most the loader takes.
  std::string p;
  for (int i = 1; i < 9999; ++i) p += "REM\n";
  p += "MSGBOX \"last\",\"\",0\n";
  RunResult r = run_listing(p);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.transcript_text().find("\"last\""), std::string::npos);
}

TEST(AreaLoad, TextFileLinesWithLineEndsAndTheFitWarning) {
  std::string dir = make_temp_dir("area");
  write_file(dir + "/T.TXT", "AB\r\nCD\n");
  // A line of 300 characters: the 255 that fit a text are taken, the rest is skipped.
  write_file(dir + "/L.TXT", std::string(300, 'x') + "\nEF\n");
  RunOptions o;
  o.work_dir = dir;
  // The bytes of a block, from offset FROM to TO, as a message text.
  auto bytes_of = [](const std::string& var, int from, int to) {
    // Eight program lines that collect the bytes as decimal numbers, each followed by a blank. The
    // loop runs while I% is below TO + 1, so TO itself is included. The line number expected in
    // the warning below counts on this length: 3 + 8 + 2 + 8 + 2 = 23.
    return "LET S$=\"\"\nLET I%=" + std::to_string(from) + "\nWHILE @LT(I%," + std::to_string(to + 1) +
           ")\nLET V%=@AREABYTE(" + var + ",I%)\nLET S$=S$;V%;\" \"\nINC I%\nWEND\nMSGBOX S$,\"" + var + "\",0\n";
  };
  // Size 20 holds both lines; size 5 holds neither.
  RunResult r = run_listing(
      "DECLARE A#,B#,C#,S$,I%,V%\nAREADIM A#,20\nAREALOAD A#,\"T.TXT\"\n" + bytes_of("A#", 0, 8) +
          "AREADIM C#,300\nAREALOAD C#,\"L.TXT\"\n" + bytes_of("C#", 254, 261) +
          "AREADIM B#,5\nAREALOAD B#,\"T.TXT\"\nMSGBOX \"done\",\"\",0\n",
      o);
  // Two dumps, the warning and the closing box: the fourth record is there only if the program
  // goes on after the warning.
  ASSERT_GE(r.transcript.size(), 4u) << r.err;
  // The second line of the file ends in a bare line feed but is stored with 13 10 like the first,
  // and a 0 follows the text.
  EXPECT_EQ(r.transcript[0], "{\"type\":\"msgbox\",\"caption\":\"A#\",\"text\":\"65 66 13 10 67 68 13 10 0 \",\"style\":0,\"answer\":1}");
  // The 255 characters kept fill offsets 0 to 254, so the dump starts at the last x. The line end
  // follows at 255 and 256, then EF at 257 and 258.
  EXPECT_EQ(r.transcript[1], "{\"type\":\"msgbox\",\"caption\":\"C#\",\"text\":\"120 13 10 69 70 13 10 0 \",\"style\":0,\"answer\":1}");
  EXPECT_EQ(r.transcript[2],
            "{\"type\":\"msgbox\",\"caption\":\"Der Text paßt nicht komplett in die Bereichsvariable!\",\"text\":\"Zeile     23 !\",\"style\":49,\"answer\":1}");
  RunResult missing = run_listing("DECLARE A#\nAREADIM A#,20\nAREALOAD A#,\"NONE.TXT\"\n", o);
  ASSERT_FALSE(missing.transcript.empty());
  EXPECT_EQ(missing.transcript[0], error_box("Datei kann nicht gelesen werden: NONE.TXT", 3));
}

}  // namespace
}  // namespace zintar::test
