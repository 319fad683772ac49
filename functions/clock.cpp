#include "functions/clock.h"

#include <ctime>

namespace zintar::functions {
namespace {

ClockReading host_clock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  ClockReading r;
  r.year = tm.tm_year + 1900;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  // A leap second reads as the last ordinary one.
  r.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  r.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return r;
}

ClockSource g_source = nullptr;

}  // namespace

void set_clock_source(ClockSource source) { g_source = source; }
ClockReading read_clock() { return g_source ? g_source() : host_clock(); }

}  // namespace zintar::functions
