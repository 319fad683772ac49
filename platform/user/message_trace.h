// A trace of the messages the window manager delivers: every message sent to a window
// procedure (send_message) and every queued message handed to one (dispatch_message), in
// the order they reach the procedure. Tests record it as a list to check message sequences.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/handles.h"

namespace zintar::platform::user {

struct TracedMessage {
  Handle hwnd = 0;
  uint16_t message = 0;
  uint16_t wparam = 0;
  intptr_t lparam = 0;
  bool queued = false;  // taken from the queue and dispatched (else sent)
  int depth = 0;        // window procedures already running when it was delivered
  bool operator==(const TracedMessage&) const = default;
};

// Called with its context before each message reaches its window procedure; null: no trace.
// The hook belongs to the window manager's state, so init() and shutdown() clear it.
using MessageTraceHook = void (*)(void* context, const TracedMessage& m);
void set_message_trace(MessageTraceHook hook, void* context = nullptr);
MessageTraceHook message_trace();
void* message_trace_context();

// Records the trace while it lives (and gives the previous hook back at its end). Nested
// recorders each see what happens while they are the innermost one.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<TracedMessage>& messages() const { return messages_; }
  // The message numbers delivered to one window (0: to any), in order.
  std::vector<uint16_t> sequence(Handle hwnd = 0) const;
  void clear() { messages_.clear(); }

 private:
  static void record(void* self, const TracedMessage& m);
  std::vector<TracedMessage> messages_;
  MessageTraceHook outer_hook_;
  void* outer_context_;
};

}  // namespace zintar::platform::user
