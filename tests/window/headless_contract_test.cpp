// What a headless run promises a script and its reader: answers to message boxes, the
// records of a run's end (timeout, events running out), events left unused, and the exit
// codes of faults in the script and of outputs that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string last_line(const RunResult& r) { return r.transcript.empty() ? "" : r.transcript.back(); }

// A box answered by the script returns that button; without an answer (or with another
// event next) it returns its default, as a headless box always did; the event that was not
// an answer is left for the program.
TEST(HeadlessBoxes, TakeTheScriptedAnswerOrTheirDefault) {
  struct Case {
    int style;
    std::string events;
    int answer;
  } cases[] = {
      {4, "answer 7\n", 7},          // Yes/No: No
      {4, "", 6},                     // Yes/No without an answer: Yes
      {0x103, "", 7},                 // Yes/No/Cancel with the second button as default: No
      {3, "answer 2\n", 2},           // Yes/No/Cancel: Cancel
      {2, "answer 5\n", 5},           // Abort/Retry/Ignore: Ignore
      {1, "key 65\nanswer 2\n", 1},   // the key comes first: OK, and the answer is left over
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.events = c.events;
    RunResult r = run_listing("MSGBOX \"Frage\",\"Box\"," + std::to_string(c.style) + "\n", o);
    ASSERT_EQ(r.of_type("msgbox").size(), 1u) << c.events << r.transcript_text();
    EXPECT_TRUE(has(r.of_type("msgbox")[0], "\"answer\":" + std::to_string(c.answer) + "}"))
        << c.style << " " << c.events << ": " << r.of_type("msgbox")[0];
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }
}

// Without a transcript, each box is a line on standard error, as before.
TEST(HeadlessBoxes, GoToStandardErrorWithoutATranscript) {
  std::string dir = make_temp_dir("box");
  tools::ProgramFile p = assemble_or_fail("MSGBOX \"Hallo\",\"Gruß\",1\n");
  std::vector<uint8_t> bytes = p.bytes();
  write_file(dir + "/P.ZIN", std::string(bytes.begin(), bytes.end()));
  write_file(dir + "/ev", "answer 2\n");
  RunResult r = run_command({ZINTAR_EXE, "--headless", "--events", dir + "/ev", dir + "/P.ZIN"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.err, "zintar: [Gruß] Hallo -> 2")) << r.err;
}

// An answer the open box has no button for is a fault of the script, found when it is
// acted on: the run ends with the events line and exit code 64, and the window does not
// stay open for the events after it.
TEST(HeadlessBoxes, AnAnswerForAMissingButtonEndsTheRunWithItsLine) {
  for (const char* events : {"answer 3\n", "answer 0\n", "answer 8\n"}) {
    RunOptions o;
    o.events = std::string("# the box has only OK and Cancel\n") + events + "close\n";
    RunResult r = run_listing("WINDOW 0,0-200,100\nMSGBOX \"Frage\",\"Box\",1\nMSGBOX \"nie\",\"x\",0\n", o);
    EXPECT_EQ(r.exit_code, 64) << events << r.err;
    EXPECT_TRUE(has(r.err, ".events:2: answer")) << r.err;
    EXPECT_TRUE(r.of_type("msgbox").empty()) << r.transcript_text();
    EXPECT_EQ(last_line(r), "{\"type\":\"exit\",\"code\":64}");
    EXPECT_TRUE(has(r.err, "1 event(s) of the events file were not used; the first is line 3: close")) << r.err;
  }
}

// Malformed numbers in the events file end the run with the file and line, exit 64.
TEST(EventsFile, MalformedNumbersAreErrorsWithTheirLine) {
  for (const char* event : {"answer x", "key 999", "click 1 y", "resize a 3"}) {
    RunOptions o;
    o.events = std::string("# first line\n") + event + "\n";
    RunResult r = run_listing("WINDOW 0,0-200,100\nMSGBOX \"Frage\",\"Box\",1\nWAITKEY\n", o);
    EXPECT_EQ(r.exit_code, 64) << event << ": " << r.err;
    EXPECT_TRUE(has(r.err, ".events:2: ")) << event << ": " << r.err;
  }
}

TEST(EventsFile, ADirectoryIsRefusedLikeAMissingFile) {
  std::string dir = make_temp_dir("evdir");
  std::filesystem::create_directories(dir + "/events.d");
  RunOptions o;
  o.runtime_args = {"--events", dir + "/events.d"};
  RunResult r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 64) << r.err;
  EXPECT_TRUE(has(r.err, "events.d: cannot read the events file: it is a directory")) << r.err;
  o.runtime_args = {"--events", dir + "/none"};
  r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 64) << r.err;
  EXPECT_TRUE(has(r.err, "none: cannot read the events file")) << r.err;
}

// --timeout ends the run with its own exit code and a record before the exit record.
TEST(Timeout, EndsTheRunWithExitCode124AndARecord) {
  for (const char* listing : {"RUNDE:\nGOTO \"RUNDE\"\n", "WINDOW 0,0-200,100\nRUNDE:\nGOTO \"RUNDE\"\n"}) {
    RunOptions o;
    o.timeout = 0.3;
    RunResult r = run_listing(listing, o);
    EXPECT_EQ(r.exit_code, 124) << r.err;
    ASSERT_GE(r.transcript.size(), 2u);
    EXPECT_EQ(r.transcript[r.transcript.size() - 2], "{\"type\":\"timeout\"}");
    EXPECT_EQ(last_line(r), "{\"type\":\"exit\",\"code\":124}");
    EXPECT_TRUE(has(r.err, "--timeout")) << r.err;
  }
}

// Events running out while the program waits end the run as a closed window does, and say
// what the program waited in.
TEST(EventsExhausted, IsReportedWithTheWait) {
  struct Case {
    std::string listing;
    std::string events;
    std::string waiting;
  } cases[] = {
      {"WINDOW 0,0-200,100\nWAITKEY\n", "", "WAITKEY"},
      {"WINDOW 0,0-200,100\nWAITKEY\nWAITMOUSE\n", "key 65\n", "WAITMOUSE"},
      {"DECLARE S$\nWINDOW 0,0-300,200\nINPUT S$\n", "type ab\n", "INPUT"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.events = c.events;
    RunResult r = run_listing(c.listing, o);
    EXPECT_EQ(r.exit_code, 255) << r.err;
    auto rec = r.of_type("events_exhausted");
    ASSERT_EQ(rec.size(), 1u) << r.transcript_text();
    EXPECT_EQ(rec[0], "{\"type\":\"events_exhausted\",\"waiting\":\"" + c.waiting + "\"}");
    EXPECT_TRUE(has(r.err, "the events ran out while the program waited (" + c.waiting + ")")) << r.err;
  }
  // A program that ends on its own reports nothing of the kind.
  RunResult r = run_listing("WINDOW 0,0-200,100\n");
  EXPECT_TRUE(r.of_type("events_exhausted").empty()) << r.transcript_text();
  EXPECT_FALSE(has(r.err, "events ran out")) << r.err;
}

TEST(UnusedEvents, AreCountedOnStandardErrorWithTheFirst) {
  RunOptions o;
  o.events = "# nothing waits\nkey 65\n\nclick 5 5\n";
  RunResult r = run_listing("WINDOW 0,0-200,100\n", o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.err, "2 event(s) of the events file were not used; the first is line 2: key 65")) << r.err;
  o.events = "key 65\n";
  r = run_listing("WINDOW 0,0-200,100\nWAITKEY\n", o);
  EXPECT_FALSE(has(r.err, "not used")) << r.err;
}

// An output the user asked for that cannot be written ends the run with exit code 74.
TEST(Outputs, AnUnwritablePathIsAnErrorWithExitCode74) {
  std::string missing = make_temp_dir("out") + "/no/such/dir/";
  struct Case {
    std::vector<std::string> args;
    std::string events;
    std::string message;
  } cases[] = {
      {{"--screenshot", missing + "s.png"}, "", "cannot write the screenshot"},
      {{"--dump-text", missing + "t.txt"}, "", "cannot write the text dump"},
      {{}, "screenshot " + missing + "e.png\n", "cannot write the screenshot"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.runtime_args = c.args;
    o.events = c.events;
    RunResult r = run_listing("WINDOW 0,0-200,100\nWAITKEY\n", o);
    EXPECT_EQ(r.exit_code, 74) << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
    EXPECT_EQ(last_line(r), "{\"type\":\"exit\",\"code\":74}");
  }
}

TEST(Config, AnExplicitFileMustExist) {
  std::string dir = make_temp_dir("cfg");
  RunOptions o;
  o.runtime_args = {"--config", dir + "/none.ini"};
  RunResult r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 64) << r.err;
  EXPECT_TRUE(has(r.err, "--config " + dir + "/none.ini: no such file")) << r.err;
  EXPECT_TRUE(r.transcript.empty());
  o.runtime_args = {"--config", dir};
  r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 64) << r.err;
  EXPECT_TRUE(has(r.err, "is a directory")) << r.err;
  write_file(dir + "/zintar.ini", "[drives]\n");
  o.runtime_args = {"--config", dir + "/zintar.ini"};
  r = run_listing("MSGBOX \"x\",\"\",0\n", o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace zintar::test
