// A command token without a handler of its own: with the command table reset to its start
// only the core's commands are built, so any other command token (here the help command and
// the message box) runs the "not yet" handler, which says so once per token in the
// transcript and counts the line as done; it is never taken for a procedure call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/state.h"
#include "core/tokens.h"
#include "core/unbuilt.h"
#include "platform/host/session.h"
#include "tests/core/core_fixture.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

class UnbuiltCommand : public CoreFixture {};

TEST_F(UnbuiltCommand, IsReportedOncePerTokenAndCountsAsDone) {
  core::reset_command_table();
  core::reset_unbuilt(core::Unbuilt::Command);
  ASSERT_FALSE(core::command_built(cmd::HELP));
  ASSERT_FALSE(core::command_built(cmd::MSGBOX));
  std::string path = make_temp_dir("unbuilt") + "/t.jsonl";
  ASSERT_TRUE(platform::session().transcript.open(path));
  run_command(cmd::HELP, "\"A.HLP\",\"*\"");
  run_command(cmd::HELP, "\"A.HLP\",\"?\"");
  run_command(cmd::MSGBOX, "\"x\",\"\",0");
  platform::session().transcript.close();
  EXPECT_EQ(lines_of(read_file(path)),
            (std::vector<std::string>{"{\"type\":\"unimplemented\",\"token\":105,\"name\":\"HELP\",\"line\":1}",
                                      "{\"type\":\"unimplemented\",\"token\":213,\"name\":\"MSGBOX\",\"line\":3}"}));
  // No procedure frame was opened for them.
  EXPECT_EQ(core::g_core.proc_depth, 0);
}

}  // namespace
}  // namespace zintar::test
