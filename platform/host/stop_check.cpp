#include "platform/host/stop_check.h"

#include "platform/host/session.h"

namespace zintar::platform {
namespace {

bool timed_out() { return session().timed_out(); }
bool (*g_check)() = timed_out;

}  // namespace

bool stop_requested() { return g_check(); }
void set_stop_check(bool (*check)()) { g_check = check ? check : timed_out; }

}  // namespace zintar::platform
