// --record: a run's input written in the events-file grammar. A recorded headless run
// replays to the same transcript; the real-window recorder turns host input into events with
// timing only where the program was running, and a message box's clicks into its answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/recorder.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

std::vector<std::string> event_lines(const std::string& file) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < file.size()) {
    size_t nl = file.find('\n', start);
    std::string line = file.substr(start, nl - start);
    if (!line.empty() && line[0] != '#') out.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

TEST(Record, RecordedRunReplaysToTheSameTranscript) {
  struct Case {
    const char* what;
    const char* program;
    const char* events;
    std::vector<std::string> recorded;
  } cases[] = {
      {"a polling loop: the count shows the timing",
       "DECLARE N%,S$\nWINDOW 0,0-300,200\nLET N%=0\nWHILE @EQ(%BUTTON,0)\n  INC N%\nWEND\nLET S$=N%\n"
       "MSGBOX S$,\"Runden\",0\n",
       "after 40\nclick 10 10\nanswer 1\n",
       {"after 40", "click 10 10", "answer 1"}},
      {"waits, texts with quotes and escapes, keys",
       "DECLARE S$\nWINDOW 0,0-300,200\nWAITMOUSE\nLET S$=%MOUSEX,%MOUSEY\nWAITKEY\nLET S$=S$,%KEYDOWN\n"
       "WAITCHAR\nLET S$=S$,%LASTKEY\nWAITCHAR\nLET S$=S$,%LASTKEY\nMSGBOX S$,\"Zahlen\",2\n",
       "# a comment is not input\nclick 010 020\nkey 0x41\nchar 052\ntype \"\\\"\"\nanswer 4\n",
       {"click 010 020", "key 0x41", "char \"052\"", "type \"\\\"\"", "answer 4"}},
      {"controls by identifier, texts with blanks, quotes and nothing",
       "DECLARE E%,F%,S$\nWINDOW 0,0-400,300\nLET E%=@EDIT(%HWND,\"alt\",10,10,120,22)\n"
       "LET F%=@EDIT(%HWND,\"auch\",10,40,120,22)\nWAITEVENT\nSETCMD 0\nWAITEVENT\n"
       "LET S$=@WINTEXT$(E%);\"|\";@WINTEXT$(F%)\nMSGBOX S$,\"Felder\",0\n",
       "text 1000 neuer \"Text\"\ntext 1001 \"\"\n",
       {"text 1000 \"neuer \\\"Text\\\"\"", "text 1001 \"\""}},
      {"a closed window", "WINDOW 0,0-300,200\nWAITKEY\nMSGBOX \"nie\",\"\",0\n", "after 0\nclose\n",
       {"after 0", "close"}},
  };
  for (const auto& c : cases) {
    std::string dir = make_temp_dir("record");
    RunOptions first;
    first.events = c.events;
    first.work_dir = dir;
    first.runtime_args = {"--record", dir + "/recorded.events"};
    RunResult a = run_listing(c.program, first);
    ASSERT_FALSE(a.transcript.empty()) << c.what << a.err;
    std::string recording = read_file(dir + "/recorded.events");
    EXPECT_EQ(event_lines(recording), c.recorded) << c.what << "\n" << recording;

    RunOptions replay;
    replay.events = recording;
    RunResult b = run_listing(c.program, replay);
    EXPECT_EQ(b.exit_code, a.exit_code) << c.what;
    EXPECT_EQ(b.transcript_text(), a.transcript_text()) << c.what;
  }
}

TEST(Record, UnwritableRecordingIsBadUsage) {
  RunOptions opt;
  opt.runtime_args = {"--record", "/nonexistent-dir/x.events"};
  RunResult r = run_listing("END\n", opt);
  EXPECT_EQ(r.exit_code, 64);
  EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos) << r.err;
}

// A run in a real window under a virtual X server, with xdotool as the person, replays
// headless to the same transcript.
TEST(Record, RealWindowRunReplaysHeadless) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
  const char* listing =
      "DECLARE S$\nWINDOW 0,0-400,300\nCAPTION \"Aufnahme\"\nWAITMOUSE\nLET S$=%MOUSEX,%MOUSEY\nPRINT S$\n"
      "WAITCHAR\nLET S$=%LASTKEY\nPRINT S$\nMSGBOX \"Weiter?\",\"Frage\",4\nPRINT \"Antwort\"\n"
      "WAITMOUSE\nLET S$=%COMMAND\nPRINT S$\n";
  std::string dir = make_temp_dir("record-window");
  auto bytes = assemble_or_fail(listing).bytes();
  write_file(dir + "/PROG.ZIN", std::string(bytes.begin(), bytes.end()));
  // Keyboard input makes X11 load and unload input-method modules whose leaks no suppression
  // can name (as in the SDL display's own input test).
  std::string asan = "detect_leaks=0";
  if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  RunResult real = run_command({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/bin/sh",
                                std::string(ZINTAR_SOURCE_DIR) + "/tests/packaging/record_window.sh", ZINTAR_EXE,
                                dir + "/PROG.ZIN", dir + "/recorded.events", dir + "/real.json"},
                               dir);
  ASSERT_NE(real.out.find("exit: 0"), std::string::npos) << real.out << real.err;
  std::string recording = read_file(dir + "/recorded.events");
  std::vector<std::string> lines = event_lines(recording);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "down screen 100 120"), lines.end()) << recording;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "answer 6"), lines.end()) << recording;
  // The menu bar's item is recorded as the choice, not as the click on the bar.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "menu 32767"), lines.end()) << recording;
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "down screen 16 33"), lines.end()) << recording;
  std::string real_transcript = read_file(dir + "/real.json");
  EXPECT_NE(real_transcript.find(R"({"type":"text","row":2,"col":1,"text":"120"})"), std::string::npos)
      << real_transcript;
  EXPECT_NE(real_transcript.find(R"({"type":"text","row":4,"col":1,"text":"254"})"), std::string::npos)
      << real_transcript;

  RunResult replay = run_command({ZINTAR_EXE, "--headless", "--screen", "640x480", "--events", dir + "/recorded.events",
                                  "--transcript", dir + "/replay.json", "--timeout", "20", dir + "/PROG.ZIN"},
                                 dir);
  EXPECT_EQ(replay.exit_code, 0) << replay.err;
  EXPECT_EQ(read_file(dir + "/replay.json"), real_transcript) << recording;
}

// The real-window side, driven as the display drives it.
TEST(Record, HostInputGetsTimingOnlyWhileTheProgramRuns) {
  std::string dir = make_temp_dir("hostrec");
  platform::InputRecorder r;
  ASSERT_TRUE(r.open(dir + "/r.events"));
  r.set_waiting(true);
  r.host_move(5, 6);
  r.host_move(7, 8);          // only the last position before the click counts
  r.host_button(0, true, 7, 8);
  r.host_button(0, false, 7, 8);
  r.set_waiting(false);
  for (int i = 0; i < 25; ++i) r.tick();
  r.host_key(65, true);       // the program was running: 25 pump calls after the click
  r.tick();
  r.host_key(65, false);
  r.host_char(0xE4);          // a character no key stands for, as a code
  r.host_char('x');
  r.set_waiting(true);
  r.host_key(16, true);              // Shift held when the box opens
  size_t box = r.mark();
  r.host_button(0, true, 100, 100);  // inside a message box
  r.host_key(13, true);
  r.host_key(13, false);
  r.host_key(16, false);             // released inside the box: kept, or the replay holds it
  r.host_answer(box, 6);
  r.host_button(1, true, 3, 4);
  r.host_button(1, false, 3, 4);
  r.host_close();
  r.close();
  std::vector<std::string> want = {"move screen 7 8", "down screen 7 8", "up screen 7 8", "after 25", "keydown 65",
                                   "after 1", "keyup 65", "after 0", "char 228", "after 0", "char x", "keydown 16",
                                   "answer 6", "keyup 16",
                                   "rclick screen 3 4", "close"};
  EXPECT_EQ(event_lines(read_file(dir + "/r.events")), want);
}

}  // namespace
}  // namespace zintar::test
