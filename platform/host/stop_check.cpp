/*
 * Answers the stop question through a replaceable check, while a count of live holds, which may
 * nest, forces "no" without calling it.
 */
#include "platform/host/stop_check.h"

#include "platform/host/session.h"

namespace zintar::platform {
namespace {

bool timed_out() { return session().timed_out(); }
bool (*g_check)() = timed_out;
int g_holds = 0;

}  // namespace

bool stop_requested() { return g_holds == 0 && g_check(); }
StopHold::StopHold() { ++g_holds; }
StopHold::~StopHold() { --g_holds; }
void set_stop_check(bool (*check)()) { g_check = check ? check : timed_out; }

}  // namespace zintar::platform
