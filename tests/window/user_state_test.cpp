// The window manager's own state: every init starts afresh after shutdown, and the message
// trace records what the window procedures receive, in order.
#include <algorithm>

#include "platform/user/message_trace.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

Handle default_placed_window() {
  CreateParams p;
  p.class_name = "Rec";
  p.style = ws::OverlappedWindow | ws::Visible;
  return create_window(p);  // position and size left to the system
}

TEST(WindowManagerLife, EveryInitPlacesTheFirstDefaultWindowAlike) {
  std::vector<Rect> first_places;
  for (int cycle = 0; cycle < 3; ++cycle) {
    init(640, 480);
    ClassInfo c;
    c.name = "Rec";
    c.proc = &def_window_proc;
    register_class(c);
    Handle w = default_placed_window();
    ASSERT_NE(w, 0) << cycle;
    first_places.push_back(get_window_rect(w));
    // A second one in the same cycle cascades below and right of the first.
    Handle second = default_placed_window();
    EXPECT_GT(get_window_rect(second).left, first_places.back().left) << cycle;
    // The trace hook is part of the state that shutdown clears.
    set_message_trace([](void*, const TracedMessage&) {});
    shutdown();
    EXPECT_EQ(message_trace(), nullptr) << cycle;
  }
  EXPECT_EQ(first_places[0], first_places[1]);
  EXPECT_EQ(first_places[0], first_places[2]);
  EXPECT_EQ(first_places[0].left, 0);
}

using MessageTraceTest = UserTest;

TEST_F(MessageTraceTest, SentAndQueuedMessagesAreListedInTheOrderTheProcedureGetsThem) {
  Handle w = top(10, 10, 200, 150);
  pump();
  received().clear();
  MessageRecorder trace;
  post_message(w, msg::User, 1, 2);
  send_message(w, msg::User + 1, 3, 4);
  pump();
  ASSERT_EQ(trace.messages().size(), 2u);
  EXPECT_EQ(trace.messages()[0], (TracedMessage{w, msg::User + 1, 3, 4, false, 0}));
  EXPECT_EQ(trace.messages()[1], (TracedMessage{w, msg::User, 1, 2, true, 0}));

  // Closing the window: what the default procedure sends from inside the close message is
  // one level deeper, and the trace lists exactly what the procedure received.
  trace.clear();
  received().clear();
  send_message(w, msg::Close);
  std::vector<uint16_t> seq = trace.sequence(w);
  EXPECT_EQ(seq, messages_of(w));
  ASSERT_FALSE(seq.empty());
  EXPECT_EQ(seq.front(), msg::Close);
  auto destroy = std::find(seq.begin(), seq.end(), msg::Destroy);
  auto nc_destroy = std::find(seq.begin(), seq.end(), msg::NcDestroy);
  ASSERT_NE(destroy, seq.end());
  EXPECT_LT(destroy, nc_destroy);
  for (size_t i = 1; i < trace.messages().size(); ++i) EXPECT_GE(trace.messages()[i].depth, 1) << i;
  // Sent to a window that is gone: nothing is delivered, nothing traced.
  trace.clear();
  send_message(w, msg::User);
  EXPECT_TRUE(trace.messages().empty());
}

TEST_F(MessageTraceTest, ARecorderGivesTheOuterHookBack) {
  Handle w = top(10, 10, 200, 150);
  pump();
  MessageRecorder outer;
  {
    MessageRecorder inner;
    send_message(w, msg::User);
    EXPECT_EQ(inner.sequence(), std::vector<uint16_t>{msg::User});
  }
  EXPECT_TRUE(outer.messages().empty()) << "the inner recorder had the trace";
  send_message(w, msg::User + 2);
  EXPECT_EQ(outer.sequence(w), std::vector<uint16_t>{msg::User + 2});
}

}  // namespace
}  // namespace zintar::platform::user::test
