/*
 * Keeps a single trace hook and its context in the window manager's state, where a recorder puts
 * itself for its lifetime, so that each traced message reaches the static record(), which finds
 * the recorder through the context and appends to its list.
 */
#include "platform/user/message_trace.h"

#include "platform/user/user_state.h"

namespace zintar::platform::user {

void set_message_trace(MessageTraceHook hook, void* context) {
  detail::state().trace = hook;
  detail::state().trace_context = context;
}
MessageTraceHook message_trace() { return detail::state().trace; }
void* message_trace_context() { return detail::state().trace_context; }

// The initializers save the outer pair before the body overwrites it.
MessageRecorder::MessageRecorder() : outer_hook_(message_trace()), outer_context_(message_trace_context()) {
  set_message_trace(&MessageRecorder::record, this);
}

MessageRecorder::~MessageRecorder() {
  // A shutdown meanwhile cleared the hook: it stays cleared.
  if (message_trace_context() == this) set_message_trace(outer_hook_, outer_context_);
}

void MessageRecorder::record(void* self, const TracedMessage& m) {
  static_cast<MessageRecorder*>(self)->messages_.push_back(m);
}

std::vector<uint16_t> MessageRecorder::sequence(Handle hwnd) const {
  std::vector<uint16_t> out;
  for (const TracedMessage& m : messages_)
    if (hwnd == 0 || m.hwnd == hwnd) out.push_back(m.message);
  return out;
}

}  // namespace zintar::platform::user
