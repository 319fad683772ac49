#include "platform/user/message_trace.h"

#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace {

MessageRecorder* g_innermost = nullptr;

}  // namespace

void set_message_trace(MessageTraceHook hook) { detail::state().trace = hook; }
MessageTraceHook message_trace() { return detail::state().trace; }

MessageRecorder::MessageRecorder() : outer_(g_innermost), outer_hook_(message_trace()) {
  g_innermost = this;
  set_message_trace(&MessageRecorder::record);
}

MessageRecorder::~MessageRecorder() {
  g_innermost = outer_;
  set_message_trace(outer_hook_);
}

void MessageRecorder::record(const TracedMessage& m) {
  if (g_innermost) g_innermost->messages_.push_back(m);
}

std::vector<uint16_t> MessageRecorder::sequence(Handle hwnd) const {
  std::vector<uint16_t> out;
  for (const TracedMessage& m : messages_)
    if (hwnd == 0 || m.hwnd == hwnd) out.push_back(m.message);
  return out;
}

}  // namespace zintar::platform::user
