// Reading a line from the key queue with echo and the caret, and INPUT on the window: its
// conversions for each variable type and the system variables of the last input.
#include "core/state.h"
#include "platform/host/cp1252.h"
#include "tests/text/text_fixture.h"
#include "ui/text/grid.h"

namespace zintar::test {
namespace {

using ui::text::read_line;

std::string line_of(const uint8_t* b, int n) { return std::string(reinterpret_cast<const char*>(b), static_cast<size_t>(n)); }

TEST_F(TextTest, ReadLineEditsAndEchoes) {
  struct Case {
    const char* what;
    std::string keys;
    std::string line;  // without CR LF
    std::string echo;  // row 1 afterwards
  } cases[] = {
      {"plain", "abc\r", "abc", "abc"},
      {"backspace takes back", "abx\bc\r", "abc", "abc"},
      {"backspace on an empty line does nothing", "\b\bab\r", "ab", "ab"},
      {"control codes are ignored", "a\x01\x04\tb\x1b\r", "ab", "ab"},
      {"Enter alone", "\r", "", ""},
      {"codes above 127", "\xe4\xfc\r", "\xe4\xfc", "\xc3\xa4\xc3\xbc"},
  };
  for (const Case& c : cases) {
    SetUp();
    dev->push_keys(c.keys);
    uint8_t buffer[128];
    int n = read_line(buffer, 128);
    ASSERT_GE(n, 2) << c.what;
    EXPECT_EQ(line_of(buffer, n), c.line + "\r\n") << c.what;
    EXPECT_EQ(row(1), c.echo) << c.what;
    EXPECT_FALSE(dev->key_queued()) << c.what;
  }
}

TEST_F(TextTest, ReadLineDropsWhatDoesNotFit) {
  // size 8 holds six characters; the rest is not stored and not echoed until backspace.
  dev->push_keys("abcdefgh\bXY\r");
  uint8_t buffer[8];
  int n = read_line(buffer, 8);
  EXPECT_EQ(line_of(buffer, n), "abcdeX\r\n");
  EXPECT_EQ(row(1), "abcdeX");
}

// A line typed for INPUT holds 126 characters: the rest is neither stored nor echoed, while
// a backspace makes room again.
TEST_F(TextTest, InputTakesAtMost126TypedCharacters) {
  int chunk = 0;
  dev->set_idle_source([&](ui::text::RecordingDevice& d) {
    // The key queue holds 64 characters: the line is typed in parts, as a user types it.
    if (chunk < 3) d.push_keys(std::string(50, 'x'));
    else if (chunk == 3) d.push_keys("\byz\r");
    else return false;
    ++chunk;
    return true;
  });
  ASSERT_TRUE(run("DECLARE S$\nINPUT S$\nPRINT @LEN(S$)\nPRINT S$"));
  EXPECT_EQ(row(1), std::string(80, 'x'));
  EXPECT_EQ(row(2), std::string(45, 'x') + "y");
  EXPECT_EQ(row(3), "126");
  EXPECT_EQ(row(5), std::string(45, 'x') + "y") << "the stored line ends with the y";
}

TEST_F(TextTest, TheCaretShowsAtTheCursorWhileWaiting) {
  ASSERT_TRUE(run("LOCATE 3,5"));
  int waits = 0;
  dev->set_idle_source([&](ui::text::RecordingDevice& d) {
    ++waits;
    EXPECT_TRUE(d.caret_visible);
    d.push_keys("\r");
    return true;
  });
  uint8_t buffer[128];
  read_line(buffer, 128);
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(dev->caret_visible);
  EXPECT_EQ(dev->carets_shown, 1);
  // A bar as wide as a cell and two pixels high, the cell ascent below the cell's top.
  EXPECT_EQ(dev->caret_x, 4 * 8);
  EXPECT_EQ(dev->caret_y, 2 * 15 + grid().cell_ascent);
  EXPECT_GT(grid().cell_ascent, 0);
  EXPECT_EQ(dev->caret_width, 8);
  EXPECT_EQ(dev->caret_height, 2);
}

TEST_F(TextTest, NoCaretWithoutTheFocusAndNoneWhenKeysAreWaiting) {
  dev->focus = false;
  dev->set_idle_source([](ui::text::RecordingDevice& d) {
    d.push_keys("x\r");
    return true;
  });
  uint8_t buffer[128];
  read_line(buffer, 128);
  EXPECT_EQ(dev->carets_shown, 0);
  dev->focus = true;
  dev->push_keys("y\r");
  read_line(buffer, 128);
  EXPECT_EQ(dev->carets_shown, 0) << "typed ahead: no wait, no caret";
}

TEST_F(TextTest, InputConvertsForEachVariableType) {
  struct Case {
    const char* variable;
    std::string typed;
    const char* check;  // a line that shows the stored value
    std::string want;
  } cases[] = {
      {"S$", "Grüße 42", "PRINT S$", "Grüße 42"},
      {"I%", "1234", "PRINT I%", "1234"},
      {"I%", "70000", "PRINT I%", "4464"},  // the low 16 bits of the long
      {"I%", "-5", "PRINT I%", "-5"},
      {"I%", "$1F", "PRINT I%", "31"},
      {"L&", "2000000000", "PRINT L&", "2000000000"},
      {"L&", "12.5", "PRINT L&", "0"},  // no long: 0
      {"F!", "2.5", "PRINT F!", "2.500000"},
      {"F!", "-1e3", "PRINT F!", "-1000.000000"},
      {"F!", "abc", "PRINT F!", "0.000000"},
      {"I%", "", "PRINT I%", "0"},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string bytes;
    platform::utf8_to_cp1252(c.typed, bytes);
    dev->push_keys(bytes + "\r");
    ASSERT_TRUE(run(std::string("DECLARE ") + c.variable + "\nINPUT " + c.variable + "\n" + c.check)) << c.typed;
    EXPECT_EQ(row(1), c.typed) << "the echo";
    EXPECT_EQ(row(2), c.want) << c.variable << " <- " << c.typed;
    EXPECT_EQ(grid().cursor_row, 2) << "INPUT and PRINT each end their row";
  }
}

TEST_F(TextTest, TheLastInputStaysReadable) {
  dev->push_keys("77\r");
  ASSERT_TRUE(run("DECLARE S$\nINPUT S$\nPRINT %INPUTINT,&INPUTLONG,!INPUTFLOAT,$INPUTTEXT"));
  EXPECT_EQ(row(2), "77 77 77.000000 77");
  dev->push_keys("x1\r");
  ASSERT_TRUE(run("DECLARE N%\nINPUT N%\nPRINT %INPUTINT;\"/\";$INPUTTEXT"));
  EXPECT_EQ(row(4), "0/x1");
}

TEST_F(TextTest, InputFindsTheNewestVariableOfThatName) {
  dev->push_keys("new\r");
  ASSERT_TRUE(run("DECLARE A$\nLET A$=\"old\"\nDECLARE A$\nINPUT a$\nPRINT A$"));
  EXPECT_EQ(row(2), "new");
}

TEST_F(TextTest, InputOfAnUndeclaredVariableReadsNothing) {
  dev->push_keys("typed\r");
  expect_error("INPUT NICHTDA$", 215, "NICHTDA$");
  EXPECT_TRUE(dev->key_queued()) << "no line was read";
  expect_error("DECLARE X%\nINPUT X", 215, "X");
}

}  // namespace
}  // namespace zintar::test
