// --record: a run's input written in the events-file grammar. A recorded headless run
// replays to the same transcript; the real-window recorder turns host input into events with
// timing only where the program was running, and a message box's clicks into its answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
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

// A program-made dialog with a field (1000), a list (1001) and a button (1002); the first
// wait ends with the list's selection (character 1), the second with the button (255).
// `at` places the dialog and its controls, so that the same program can be laid out anew.
std::string dialog_program(const char* dialog_at, const char* edit_at, const char* list_at, const char* button_at) {
  return std::string("DECLARE D%,E%,L%,OK%,N%,S$\nWINDOW 0,0-400,300\nCAPTION \"Aufnahme\"\n") +
         "LET D%=@DIALOG(%HWND,\"Kunde\"," + dialog_at + ")\nLET E%=@EDIT(D%,\"\"," + edit_at + ")\n" +
         "LET L%=@LISTBOX(D%,\"\"," + list_at + ")\nLET N%=@LISTADD(L%,\"Apfel\")\n" +
         "LET N%=@LISTADD(L%,\"Birne\")\nLET N%=@LISTADD(L%,\"Kirsche\")\n" +
         "LET OK%=@BUTTON(D%,\"OK\"," + button_at + ")\n" +
         "WAITCHAR\nLET N%=@LISTSEL(L%)\nLET S$=%LASTKEY,N%\nPRINT S$\n" +
         "WAITCHAR\nLET N%=@LISTSEL(L%)\nLET S$=%LASTKEY,@WINTEXT$(E%),N%\nPRINT S$\n" +
         "MSGBOX \"Fertig?\",\"Frage\",4\nPRINT \"Antwort\"\n";
}
const std::string kDialogProgram = dialog_program("20,20,340,220", "10,10,150,22", "10,40,150,100", "180,10,80,24");
// The same dialog elsewhere, its controls in other places and sizes.
const std::string kDialogMoved = dialog_program("150,120,300,250", "120,150,150,26", "10,10,100,120", "10,160,90,30");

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
      // The controls tell the recorder what they did for the person; the script's own
      // control events must come out once each, as they were written.
      {"a program-made dialog driven by control events", kDialogProgram.c_str(),
       "press 1000\ntext 1000 Hallo\ndblclick 1001 2\npress 1002\nanswer 6\n",
       {"press 1000", "text 1000 \"Hallo\"", "dblclick 1001 2", "press 1002", "answer 6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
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
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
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
  RunResult real = run_command({std::string(ZINTAR_SOURCE_DIR) + "/tests/support/xvfb_run.sh", "/bin/sh",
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

// A person in a real window uses a program-made dialog: a click into the field, a typed
// word, a click on a list item and on the button are recorded by control, so that the run
// replays headless to the same transcript, also when the dialog is laid out anew.
TEST(Record, RealWindowDialogReplaysByControl) {
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed (packages xvfb and xdotool of scripts/packages.txt)";
  std::string dir = make_temp_dir("record-dialog");
  for (const auto& [name, listing] : {std::pair{"PROG.ZIN", kDialogProgram}, std::pair{"MOVED.ZIN", kDialogMoved}}) {
    auto bytes = assemble_or_fail(listing).bytes();
    write_file(dir + "/" + name, std::string(bytes.begin(), bytes.end()));
  }
  std::string asan = "detect_leaks=0";  // see RealWindowRunReplaysHeadless
  if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  RunResult real = run_command({std::string(ZINTAR_SOURCE_DIR) + "/tests/support/xvfb_run.sh", "/bin/sh",
                                std::string(ZINTAR_SOURCE_DIR) + "/tests/packaging/record_dialog.sh", ZINTAR_EXE,
                                dir + "/PROG.ZIN", dir + "/recorded.events", dir + "/real.json"},
                               dir);
  ASSERT_NE(real.out.find("exit: 0"), std::string::npos) << real.out << real.err;
  std::string recording = read_file(dir + "/recorded.events");
  std::vector<std::string> lines = event_lines(recording);
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("press 1000")) << recording;
  EXPECT_TRUE(has("text 1000 \"Hallo\"")) << recording;
  EXPECT_TRUE(has("select 1001 1")) << recording;
  EXPECT_TRUE(has("press 1002")) << recording;
  EXPECT_TRUE(has("answer 6")) << recording;
  // No click and no typed letter is left in the recording: the controls took them all.
  for (const auto& l : lines) {
    EXPECT_NE(l.rfind("down ", 0), 0u) << recording;
    EXPECT_NE(l.rfind("up ", 0), 0u) << recording;
    EXPECT_NE(l, "keydown 65") << recording;  // the a of Hallo
  }
  std::string real_transcript = read_file(dir + "/real.json");
  EXPECT_NE(real_transcript.find(R"({"type":"text","row":1,"col":1,"text":"1 1"})"), std::string::npos)
      << real_transcript;
  EXPECT_NE(real_transcript.find(R"({"type":"text","row":2,"col":1,"text":"255 Hallo 1"})"), std::string::npos)
      << real_transcript;
  for (const char* program : {"PROG.ZIN", "MOVED.ZIN"}) {
    SCOPED_TRACE(program);
    std::string out = dir + "/replay-" + program + ".json";
    RunResult replay = run_command({ZINTAR_EXE, "--headless", "--screen", "640x480", "--events", dir + "/recorded.events",
                                    "--transcript", out, "--timeout", "20", dir + "/" + program},
                                   dir);
    EXPECT_EQ(replay.exit_code, 0) << replay.err;
    EXPECT_EQ(read_file(out), real_transcript) << recording;
  }
}

// The recorder's rule for controls, driven as the display and the controls drive it: each
// case gives the person's input line by line (with the control events the controls report
// while it is handled) and the recording it must give.
TEST(Record, ControlEventsReplaceTheInputThatMadeThem) {
  // One step: "key 65 down", "key 65 up", "button down X Y", "button up X Y", "char C" (the
  // input steps), "move X Y", "handle N" (the Nth input step is handled now), "control FROM
  // EVENT" (a control did EVENT for the input from line FROM to the one handled),
  // "edit ID TEXT" (the field ID changed to TEXT), "leave ID" (the field lost the focus),
  // "run" (the program ran: a pump while it does not wait), "wait".
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::string> recorded;
  } cases[] = {
      {"a button clicked",
       {"move 5 6", "button down 5 6", "button up 5 6", "handle 2", "control 1 press 1002"},
       {"move screen 5 6", "press 1002"}},
      {"a button pressed with the space bar, a key typed after it in the same poll",
       {"key 32 down", "key 32 up", "key 66 down", "handle 2", "control 1 press 7", "key 66 up"},
       {"press 7", "keydown 66", "keyup 66"}},
      {"a button's mnemonic with Alt: Alt is kept, the letter's release is taken with it",
       {"key 18 down", "key 74 down", "handle 2", "control 2 press 6", "key 74 up", "key 18 up"},
       {"keydown 18", "press 6", "keyup 18"}},
      {"a held Shift released during a click stays released",
       {"key 16 down", "button down 1 1", "key 16 up", "button up 1 1", "handle 4", "control 2 press 3"},
       {"keydown 16", "press 3", "keyup 16"}},
      {"typing into a field, Tab to the next control",
       {"key 65 down", "handle 1", "edit 1000 a", "key 65 up", "key 66 down", "handle 3", "edit 1000 ab", "key 66 up",
        "key 9 down", "handle 5", "leave 1000", "key 9 up"},
       {"text 1000 \"ab\"", "keydown 9", "keyup 9"}},
      {"capitals typed with Shift: the Shift is part of the typing, also when released later",
       {"key 16 down", "key 72 down", "handle 2", "edit 1000 H", "key 72 up", "key 73 down", "handle 4",
        "edit 1000 HI", "key 73 up", "key 9 down", "handle 6", "leave 1000", "key 16 up", "key 9 up"},
       {"text 1000 \"HI\"", "keydown 9", "keyup 9"}},
      {"a field's text with quotes and an umlaut, a character no key stands for",
       {"char 228", "handle 1", "edit 1000 a\"\xE4"},
       {"text 1000 \"a\\\"\xC3\xA4\""}},
      {"the program runs between two keys: it could see the first change",
       {"key 65 down", "handle 1", "edit 1000 a", "key 65 up", "run", "key 66 down", "handle 3", "edit 1000 ab",
        "key 66 up"},
       {"text 1000 \"a\"", "after 0", "text 1000 \"ab\""}},
      {"a click finishes a field's change",
       {"key 65 down", "handle 1", "edit 1000 a", "key 65 up", "button down 9 9", "button up 9 9", "handle 4",
        "control 3 press 1002"},
       {"text 1000 \"a\"", "press 1002"}},
      {"a double click on a list item is one event, its first click in it",
       {"button down 4 4", "handle 1", "control 1 select 1001 2", "button up 4 4", "button down 4 4", "handle 3",
        "control 3 select 1001 2", "control 3 dblclick 1001 2", "button up 4 4"},
       {"dblclick 1001 2"}},
      {"a list item chosen with a key",
       {"key 40 down", "handle 1", "control 1 select 1001 1", "key 40 up"},
       {"select 1001 1"}},
      {"a control event between other input keeps that input in its place",
       {"key 13 down", "key 13 up", "button down 2 2", "button up 2 2", "handle 4", "control 3 press 4",
        "key 27 down", "key 27 up"},
       {"keydown 13", "keyup 13", "press 4", "keydown 27", "keyup 27"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = make_temp_dir("controlrec");
    platform::InputRecorder r;
    ASSERT_TRUE(r.open(dir + "/r.events"));
    r.set_waiting(true);
    std::vector<uint32_t> serials;  // the serial of each input line, as a queued message keeps it
    for (const std::string& step : c.steps) {
      std::istringstream in(step);
      std::string verb;
      in >> verb;
      uint32_t before = r.last_line();
      if (verb == "move") {
        int x, y;
        in >> x >> y;
        r.host_move(x, y);
        continue;
      }
      if (verb == "key") {
        int k;
        std::string how;
        in >> k >> how;
        r.host_key(static_cast<uint8_t>(k), how == "down");
      } else if (verb == "button") {
        std::string how;
        int x, y;
        in >> how >> x >> y;
        r.host_button(0, how == "down", x, y);
      } else if (verb == "char") {
        int ch;
        in >> ch;
        r.host_char(static_cast<uint8_t>(ch));
      } else if (verb == "handle") {
        size_t n;
        in >> n;
        ASSERT_LE(n, serials.size());
        r.set_handling(serials[n - 1]);
        continue;
      } else if (verb == "control") {
        size_t from;
        in >> from;
        std::string event;
        std::getline(in >> std::ws, event);
        ASSERT_LE(from, serials.size());
        r.control_event(serials[from - 1], event);
        continue;
      } else if (verb == "edit") {
        int id;
        in >> id;
        std::string text;
        std::getline(in >> std::ws, text);
        r.edit_changed(static_cast<uintptr_t>(id), id, text);
        continue;
      } else if (verb == "leave") {
        int id;
        in >> id;
        r.edit_left(static_cast<uintptr_t>(id));
        continue;
      } else if (verb == "run" || verb == "wait") {
        r.set_waiting(verb == "wait");
        continue;
      }
      // Each input step is a line of its own (or none, when the recorder swallowed it): the
      // message it makes keeps the newest serial, as the window manager's queue does.
      serials.push_back(r.last_line() != before ? r.last_line() : before);
      r.set_handling(0);
    }
    r.close();
    EXPECT_EQ(event_lines(read_file(dir + "/r.events")), c.recorded);
  }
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
